#pragma once
// Forms: top-level windows whose layout comes from a form description,
// turned into code at build time (LoadDesign).
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/vcl/controls.h"
#include "platform/vcl/runtime.h"

namespace vcl {

class TPopupMenu;
class TForm;

enum class TFormBorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class TBorderIcon { SystemMenu, Minimize, Maximize, Help };
enum class TPosition { Designed, Default, DefaultPosOnly, DefaultSizeOnly, ScreenCenter, DesktopCenter };

// The part of the screen that panels and task bars leave free, as the window
// system reports it at the moment of the call.
TRect WorkAreaRect();

// A form's handler as an event holds it, typed: assigning it to an event of
// other parameters does not compile.
template <class F, class... Args>
std::function<void(TObject*, Args...)> Handler(F* form, void (F::*method)(TObject*, Args...)) {
    return [form, method](TObject* sender, Args... args) { (form->*method)(sender, args...); };
}

class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    // Builds the form from its description turned into code at build time;
    // false for a form that has no such code.
    virtual bool LoadDesign() { return false; }

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int w, int h);
    TRect ClientRect() const override { return {0, 0, clientWidth_, clientHeight_}; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v) { borderStyle_ = v; }
    bool HasBorderIcon(TBorderIcon icon) const { return borderIcons_.count(icon) != 0; }
    void SetBorderIcons(std::set<TBorderIcon> icons) { borderIcons_ = std::move(icons); }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
    unsigned Color() const { return color_; }
    void SetColor(unsigned color) { color_ = color; }
    // The control that has (or gets, when the window is active) the keyboard focus.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // A control took the keyboard focus by the person's hand: it becomes the
    // active control and enters, also when it was the active control before.
    void FocusEntered(TWinControl* control, TFocusCause cause);

    // The window handle; created on first use, as the platform does.
    THandle Handle();
    static TForm* FromHandle(THandle handle);

    void Show();
    void Hide();
    // Ends a modal showing with mrCancel; closing the main form ends the program.
    void Close();
    // Shows the form and returns when it is closed; a visible form cannot.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r);
    void BringToFront();
    // False while a modal window or a box of the program's keeps this window
    // from taking input (see TWindowBlock).
    bool TakesInput() const { return !inputBlocked_; }
    void SetInputBlocked(bool blocked);

    // Message dispatch; a form class overrides it to take messages of its own
    // and passes the rest on.
    virtual void WndProc(TMessage& message);
    LRESULT Perform(unsigned msg, WPARAM wParam, LPARAM lParam);

    // Whether the window has been on screen before (later showings keep their place).
    bool ShownBefore() const { return shownBefore_; }
    void MarkShown() { shownBefore_ = true; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;

    // The window became active (reported by the peer or by Show).
    void Activate();
    // Enter pressed in the window and not taken by the focused control: the
    // window's default button, when one is shown and enabled, is pressed.
    bool PressDefaultButton();
    // A right click inside the window: the context menu pops up there.
    void ContextPopup(int screenX, int screenY);

    // The last step of a design: every component exists and is set up; each
    // finishes, then the controls are arranged.
    void DesignLoaded();

protected:
    // The steps of a description as generated code takes them.
    template <class T>
    T* DesignComponent(TComponent* parent, const char* name) {
        auto* c = new T(this); // owned by the form
        c->Name = name;
        parent->AddChild(c);
        return c;
    }

private:
    int clientWidth_ = 0, clientHeight_ = 0;
    unsigned color_ = clBtnFace;
    TWinControl* activeControl_ = nullptr;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::Sizeable;
    std::set<TBorderIcon> borderIcons_{TBorderIcon::SystemMenu, TBorderIcon::Minimize, TBorderIcon::Maximize};
    TPosition position_ = TPosition::Designed;
    TPopupMenu* popupMenu_ = nullptr;
    THandle handle_ = 0;
    bool modal_ = false;
    int modalResult_ = mrNone;
    bool shownBefore_ = false;
    bool inputBlocked_ = false;
};

} // namespace vcl
