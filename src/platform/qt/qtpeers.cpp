#include "platform/qt/qtpeers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>

#include "platform/vcl/application.h"
#include "platform/vcl/extctrls.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/stdctrls.h"

namespace vcl::qt {

namespace {

// Window decorations as the form's border style and border icons say.
Qt::WindowFlags FlagsFor(const TForm& form) {
    Qt::WindowFlags flags = form.BorderStyle() == TFormBorderStyle::Dialog ? Qt::Dialog : Qt::Window;
    if (form.BorderStyle() == TFormBorderStyle::None) return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.HasBorderIcon(TBorderIcon::SystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        bool dialog = form.BorderStyle() == TFormBorderStyle::Dialog;
        if (!dialog && form.HasBorderIcon(TBorderIcon::Minimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog && form.HasBorderIcon(TBorderIcon::Maximize)) flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

bool FixedSize(const TForm& form) {
    auto s = form.BorderStyle();
    return s != TFormBorderStyle::Sizeable && s != TFormBorderStyle::SizeToolWin;
}

} // namespace

FormWidget::FormWidget(TForm& form) : QWidget(nullptr, FlagsFor(form)), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Moves over the window's own surface are reported without a button held.
    setMouseTracking(static_cast<bool>(form.OnMouseMove));
}

void FormWidget::contextMenuEvent(QContextMenuEvent* event) {
    QPoint p = event->globalPos();
    Application->SafeCall([this, p] { form_.ContextPopup(p.x(), p.y()); });
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The model decides: a window without a close box cannot be closed this way,
    // and closing only hides it (or ends the program for the main window).
    event->ignore();
    if (form_.HasBorderIcon(TBorderIcon::SystemMenu)) Application->SafeCall([this] { form_.Close(); });
}

void FormWidget::changeEvent(QEvent* event) {
    // A form is activated when it is shown. Getting the focus back from a
    // dialog it opened, or from another program, is no activation of its own.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && activatePending_) {
        activatePending_ = false;
        Application->SafeCall([this] { form_.Activate(); });
    }
    QWidget::changeEvent(event);
}

void FormWidget::showEvent(QShowEvent* event) {
    activatePending_ = true;
    QWidget::showEvent(event);
}

void FormWidget::PlaceAt(QPoint point) {
    if (point == placed_) return;
    placed_ = point;
    move(point);
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only where the window really is counts, frame included; before it is
    // shown Qt reports where it means to put it.
    if (!isVisible()) return;
    const QPoint p = pos();
    placed_ = p;
    if (p.x() != form_.Left() || p.y() != form_.Top())
        Application->SafeCall([this, p] { form_.SetBounds(p.x(), p.y(), form_.Width(), form_.Height()); });
}

namespace {
TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e->modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier) s |= ssCtrl;
    if (e->buttons() & Qt::LeftButton) s |= ssLeft;
    if (e->buttons() & Qt::RightButton) s |= ssRight;
    if (e->buttons() & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
TMouseButton ButtonOf(const QMouseEvent* e) {
    return e->button() == Qt::RightButton ? TMouseButton::Right
           : e->button() == Qt::MiddleButton ? TMouseButton::Middle
                                             : TMouseButton::Left;
}
} // namespace

void FormWidget::keyPressEvent(QKeyEvent* event) {
    // Controls that have no use for Enter pass it on to their window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bool pressed = false;
        Application->SafeCall([&] { pressed = form_.PressDefaultButton(); });
        if (pressed) return;
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Application->SafeCall([&] { form_.MouseDown(ButtonOf(event), ShiftOf(event), p.x(), p.y()); });
    QWidget::mousePressEvent(event);
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Application->SafeCall([&] { form_.MouseMove(ShiftOf(event), p.x(), p.y()); });
    QWidget::mouseMoveEvent(event);
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Application->SafeCall([&] { form_.MouseUp(ButtonOf(event), ShiftOf(event), p.x(), p.y()); });
    QWidget::mouseReleaseEvent(event);
}

LabelWidget::LabelWidget(TControl& control, QWidget* parent) : QLabel(parent), control_(control) {}

void LabelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Application->SafeCall([this] { control_.DblClick(); });
    QLabel::mouseDoubleClickEvent(event);
}

FormPeer::FormPeer(TForm& form) : form_(form), window_(new FormWidget(form)) {
    widgets_[&form] = window_;
    Build(form, window_);
    SyncWindow();
}

FormPeer::~FormPeer() { delete window_; }

namespace {

// Labels, plain push buttons, check boxes and pictures.
QWidget* MakeBasicPeer(TControl& control, QWidget* parent) {
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        auto* b = new QPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, b, [button] { Application->SafeCall([button] { button->Click(); }); });
        return b;
    }
    if (auto* check = dynamic_cast<TCheckBox*>(&control)) {
        auto* c = new QCheckBox(parent);
        QObject::connect(c, &QCheckBox::clicked, c, [check] { Application->SafeCall([check] { check->Click(); }); });
        return c;
    }
    if (dynamic_cast<TImage*>(&control)) return new QLabel(parent);
    if (dynamic_cast<TLabel*>(&control)) return new LabelWidget(control, parent);
    return nullptr;
}

} // namespace

void FormPeer::Build(TWinControl& parent, QWidget* parentWidget) {
    // Derived classes first: a push button with a glyph is a push button too.
    static constexpr QWidget* (*kMakers[])(TControl&, QWidget*) = {
        &MakeButtonPeer,   &MakeStdCtrlPeer,  &MakeComCtrlPeer,  &MakeTreeViewPeer,
        &MakeRichEditPeer, &MakeSplitterPeer, &MakeBasicPeer};
    for (TControl* control : parent.Controls()) {
        QWidget* w = nullptr;
        for (auto make : kMakers)
            if (!w) w = make(*control, parentWidget);
        if (!w) continue;
        widgets_[control] = w;
        Sync(*control);
        if (auto* win = dynamic_cast<TWinControl*>(control)) Build(*win, w);
    }
}

void FormPeer::FocusActiveControl() {
    auto it = widgets_.find(form_.ActiveControl());
    if (it != widgets_.end() && it->second->focusPolicy() != Qt::NoFocus) it->second->setFocus(Qt::OtherFocusReason);
}

void FormPeer::RepaintNow() {
    // Paints and flushes the backing store to the display server at once;
    // nothing from the event queue is handled, so input waits for the loop.
    window_->repaint();
}

void FormPeer::SyncWindow() {
    window_->setWindowTitle(ToQ(form_.Caption()));
    window_->setFont(ToQFont(form_.Font()));
    if (!IsSystemColor(form_.Color())) {
        const unsigned c = form_.Color(); // 0x00BBGGRR
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        window_->setPalette(palette);
        window_->setAutoFillBackground(true);
    }
    if (FixedSize(form_)) window_->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
    else window_->resize(form_.ClientWidth(), form_.ClientHeight());
    // Where the window first appears is the backend's choice; after that the model moves it.
    if (form_.ShownBefore()) window_->PlaceAt(QPoint(form_.Left(), form_.Top()));
}

void FormPeer::Sync(TControl& control) {
    if (&control == &form_) {
        SyncWindow();
        return;
    }
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) return;
    QWidget* w = it->second;
    auto* peer = dynamic_cast<ControlPeer*>(w);
    bool placed = peer && peer->PlacedByParent();
    if (!placed) w->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    w->setFont(ToQFont(control.Font()));
    w->setEnabled(control.Enabled());
    w->setToolTip(control.ShowHint() ? ToQ(control.ShortHint()) : QString());
    if (control.Cursor() == TCursor::HandPoint) w->setCursor(Qt::PointingHandCursor);
    if (peer) peer->SyncState();
    else if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(ToQ(control.Caption()));
    else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setText(ToQ(control.Caption()));
        c->setChecked(static_cast<TCheckBox&>(control).Checked());
    } else if (auto* l = qobject_cast<LabelWidget*>(w)) {
        l->setText(ToQ(StripAccelerator(control.Caption())));
        const TAlignment align = static_cast<TLabel&>(control).Alignment;
        l->setAlignment(Qt::AlignTop | (align == TAlignment::RightJustify ? Qt::AlignRight
                                        : align == TAlignment::Center     ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft));
    } else if (auto* image = dynamic_cast<TImage*>(&control)) {
        // A picture is decoded only once something shows it.
        auto* picture = static_cast<QLabel*>(w);
        if (control.Visible() && picture->pixmap().isNull()) {
            if (!image->Icon().Empty())
                picture->setPixmap(ToQIcon(image->Icon()).pixmap(control.Width(), control.Height()));
            else if (!image->Bitmap().empty())
                picture->setPixmap(ToQIcon(TIcon({image->Bitmap()})).pixmap(control.Width(), control.Height()));
        }
    }
    if (!placed) w->setVisible(control.Visible());
}

} // namespace vcl::qt
