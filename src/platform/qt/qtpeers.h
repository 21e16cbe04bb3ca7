#pragma once
// Peers: the Qt widgets that mirror a form and its controls on screen, and
// feed a person's input back into the model.
#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>

#include "platform/vcl/forms.h"

namespace vcl::qt {

// A top-level window for one form.
class FormWidget : public QWidget {
    Q_OBJECT
public:
    explicit FormWidget(TForm& form);
    TForm& Form() const { return form_; }
    // Moves the window's frame to the point unless it is there already (a
    // move the window manager made and reported).
    void PlaceAt(QPoint point);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm& form_;
    QPoint placed_{-1, -1};
    bool activatePending_ = false;
};

// A label that reports double clicks.
class LabelWidget : public QLabel {
    Q_OBJECT
public:
    LabelWidget(TControl& control, QWidget* parent);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TControl& control_;
};

// Builds the peer widgets of a form and keeps them in step with the model.
class FormPeer {
public:
    explicit FormPeer(TForm& form);
    ~FormPeer();
    FormWidget* Window() const { return window_; }
    // Applies the control's current state to its widget, if it has one.
    void Sync(TControl& control);
    bool Owns(const TControl& control) const { return widgets_.count(const_cast<TControl*>(&control)) != 0; }
    // Gives the keyboard focus to the widget of the form's active control.
    void FocusActiveControl();
    // Draws the window now and hands the picture to the display server.
    void RepaintNow();

private:
    void Build(TWinControl& parent, QWidget* parentWidget);
    void SyncWindow();

    TForm& form_;
    FormWidget* window_;
    std::map<TControl*, QWidget*> widgets_;
};

} // namespace vcl::qt
