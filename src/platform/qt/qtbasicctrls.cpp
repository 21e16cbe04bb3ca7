// Peers of labels, plain push buttons, check boxes and pictures.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace vcl::qt {

namespace {

class ButtonPeer final : public ControlPeer {
public:
    // The button is also the context object of the connection, so Qt drops the connection when the
    // widget is destroyed. A click then runs the model button's Click inside
    // Application->SafeCall.
    ButtonPeer(TButton& button, QWidget* parent) : ControlPeer(new QPushButton(parent)), button_(button) {
        QObject::connect(Button(), &QPushButton::clicked, Button(),
                         [this] { Application->SafeCall([this] { button_.Click(); }); });
    }
    void SyncState() override { Button()->setText(ToQ(button_.Caption())); }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }
    TButton& button_;
};

// clicked is emitted only when the user toggles the box, not by setChecked in SyncState. Pushing
// the model's state to the widget therefore never calls Click back.
class CheckBoxPeer final : public ControlPeer {
public:
    CheckBoxPeer(TCheckBox& check, QWidget* parent) : ControlPeer(new QCheckBox(parent)), check_(check) {
        QObject::connect(Box(), &QCheckBox::clicked, Box(),
                         [this] { Application->SafeCall([this] { check_.Click(); }); });
    }
    void SyncState() override {
        Box()->setText(ToQ(check_.Caption()));
        Box()->setChecked(check_.Checked());
    }

private:
    QCheckBox* Box() const { return static_cast<QCheckBox*>(Widget()); }
    TCheckBox& check_;
};

// A label that reports double clicks.
class LabelPeer final : public ControlPeer {
public:
    LabelPeer(TLabel& label, QWidget* parent) : ControlPeer(new QLabel(parent)), label_(label) { WatchEvents(); }
    void SyncState() override {
        auto* l = static_cast<QLabel*>(Widget());
        // The caption goes through StripAccelerator before it is shown, unlike the buttons, which
        // pass their caption to Qt as it is.
        l->setText(ToQ(StripAccelerator(label_.Caption())));
        const TAlignment align = label_.Alignment;
        // Text always sits at the top. RightJustify maps to right, Center to horizontal centre,
        // and any other alignment to left.
        l->setAlignment(Qt::AlignTop | (align == TAlignment::RightJustify ? Qt::AlignRight
                                        : align == TAlignment::Center     ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft));
    }
    // Returning false lets the QLabel handle the event too, so a double click reaches both the
    // model and the widget.
    bool Event(QEvent& event) override {
        // The label goes on to handle the click as well, and passes it to its window.
        if (event.type() == QEvent::MouseButtonDblClick) Application->SafeCall([this] { label_.DblClick(); });
        return false;
    }

private:
    TLabel& label_;
};

class ImagePeer final : public ControlPeer {
public:
    ImagePeer(TImage& image, QWidget* parent) : ControlPeer(new QLabel(parent)), image_(image) {}
    void SyncState() override {
        // A picture is decoded only once something shows it.
        auto* picture = static_cast<QLabel*>(Widget());
        // Hidden images are skipped, and so is any image that already holds a pixmap. Once a
        // picture is set, a later change of Icon or Bitmap does not replace it.
        if (!image_.Visible() || !picture->pixmap().isNull()) return;
        // An icon takes precedence over a bitmap and is drawn at the image's Width by Height. A
        // bitmap keeps its own pixel size.
        if (!image_.Icon().Empty())
            picture->setPixmap(ToQIcon(image_.Icon()).pixmap(image_.Width(), image_.Height()));
        else if (!image_.Bitmap().empty())
            picture->setPixmap(ToQPixmap(image_.Bitmap())); // as drawn: a bitmap need not be square
    }

private:
    TImage& image_;
};

} // namespace

// Each specialisation builds its widget as a child of parent, and the returned peer owns it.
template <>
PeerPtr MakePeer(TButton& c, QWidget* parent) {
    return std::make_unique<ButtonPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TCheckBox& c, QWidget* parent) {
    return std::make_unique<CheckBoxPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TImage& c, QWidget* parent) {
    return std::make_unique<ImagePeer>(c, parent);
}
template <>
PeerPtr MakePeer(TLabel& c, QWidget* parent) {
    return std::make_unique<LabelPeer>(c, parent);
}

} // namespace vcl::qt
