// Peers of speed buttons and push buttons with a glyph.
#include <QPushButton>
#include <QToolButton>

#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"

namespace vcl::qt {

namespace {

class SpeedButtonWidget : public QToolButton, public ControlPeer {
public:
    SpeedButtonWidget(TSpeedButton& button, QWidget* parent) : QToolButton(parent), button_(button) {
        // A speed button never takes the focus from the control being edited.
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QToolButton::clicked, this,
                [this] { Application->SafeCall([this] { button_.Click(); }); });
    }
    void SyncState() override {
        setAutoRaise(button_.Flat);
        // The caption's "&" marks the Alt accelerator, as it does for Qt.
        setText(ToQ(button_.Caption()));
        const TGlyph& glyph = button_.Glyph();
        if (!glyph.Empty()) {
            setIcon(ToQIcon(glyph));
            setIconSize(GlyphSize(glyph));
        }
        bool hasText = !button_.Caption().empty();
        setToolButtonStyle(glyph.Empty() ? Qt::ToolButtonTextOnly
                           : hasText     ? Qt::ToolButtonTextBesideIcon
                                         : Qt::ToolButtonIconOnly);
    }

private:
    TSpeedButton& button_;
};

class BitBtnWidget : public QPushButton, public ControlPeer {
public:
    BitBtnWidget(TBitBtn& button, QWidget* parent) : QPushButton(parent), button_(button) {
        connect(this, &QPushButton::clicked, this, [this] { Application->SafeCall([this] { button_.Click(); }); });
    }
    void SyncState() override {
        setText(ToQ(button_.Caption()));
        const TGlyph& glyph = button_.Glyph();
        if (!glyph.Empty()) {
            setIcon(ToQIcon(glyph));
            setIconSize(GlyphSize(glyph));
        }
    }

private:
    TBitBtn& button_;
};

} // namespace

QWidget* MakeButtonPeer(TControl& control, QWidget* parent) {
    if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) return new SpeedButtonWidget(*speed, parent);
    if (auto* bit = dynamic_cast<TBitBtn*>(&control)) return new BitBtnWidget(*bit, parent);
    return nullptr;
}

} // namespace vcl::qt
