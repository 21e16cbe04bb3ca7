// Peers of speed buttons and push buttons with a glyph.
#include <QPushButton>
#include <QToolButton>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"

namespace vcl::qt {

namespace {

class SpeedButtonPeer final : public ControlPeer {
public:
    // The peer holds a reference to the model button, so the button must outlive the peer.
    SpeedButtonPeer(TSpeedButton& button, QWidget* parent) : ControlPeer(new QToolButton(parent)), button_(button) {
        // A speed button never takes the focus from the control being edited.
        Button()->setFocusPolicy(Qt::NoFocus);
        QObject::connect(Button(), &QToolButton::clicked, Button(),
                         [this] { Application->SafeCall([this] { button_.Click(); }); });
    }
    void SyncState() override {
        QToolButton* b = Button();
        // Flat maps to auto-raise, which draws the button's frame only while the pointer is over
        // it.
        b->setAutoRaise(button_.Flat);
        // The caption's "&" marks the Alt accelerator, as it does for Qt.
        b->setText(ToQ(button_.Caption()));
        const TGlyph& glyph = button_.Glyph();
        if (!glyph.Empty()) {
            b->setIcon(ToQIcon(glyph));
            // GlyphSize gives the width of one glyph cell of the strip, so the icon is not scaled
            // to the whole strip.
            b->setIconSize(GlyphSize(glyph));
        }
        bool hasText = !button_.Caption().empty();
        // With no glyph the button shows text only. With a glyph and a caption it shows text
        // beside the icon, and with a glyph and an empty caption only the icon.
        b->setToolButtonStyle(glyph.Empty() ? Qt::ToolButtonTextOnly
                              : hasText     ? Qt::ToolButtonTextBesideIcon
                                            : Qt::ToolButtonIconOnly);
    }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(Widget()); }
    TSpeedButton& button_;
};

class BitBtnPeer final : public ControlPeer {
public:
    // Unlike the speed button, this button keeps Qt's default focus policy and has no style
    // switch. Qt lays out the icon next to the caption text.
    BitBtnPeer(TBitBtn& button, QWidget* parent) : ControlPeer(new QPushButton(parent)), button_(button) {
        QObject::connect(Button(), &QPushButton::clicked, Button(),
                         [this] { Application->SafeCall([this] { button_.Click(); }); });
    }
    void SyncState() override {
        QPushButton* b = Button();
        b->setText(ToQ(button_.Caption()));
        const TGlyph& glyph = button_.Glyph();
        if (!glyph.Empty()) {
            b->setIcon(ToQIcon(glyph));
            b->setIconSize(GlyphSize(glyph));
        }
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }
    TBitBtn& button_;
};

} // namespace

// Both factories build the widget as a child of parent and hand ownership of the peer to the
// caller.
template <>
PeerPtr MakePeer(TSpeedButton& c, QWidget* parent) {
    return std::make_unique<SpeedButtonPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TBitBtn& c, QWidget* parent) {
    return std::make_unique<BitBtnPeer>(c, parent);
}

} // namespace vcl::qt
