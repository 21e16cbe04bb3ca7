#pragma once
// What the model needs from a window system: peers that draw it, its loops,
// timers, the tray and the common boxes. The Qt backend draws the model on
// screen; the headless backend (tests) queues, records and scripts instead.
// What the program asks of the operating system is not here: see
// platform/services/services.h.
#include <functional>
#include <optional>
#include <string>

#include "platform/vcl/runtime.h"
#include "platform/vcl/trayicons.h"

namespace vcl {

class TControl;
class TForm;
class TTimer;
class TPopupMenu;
class TMenuItem;
class TOpenDialog;
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Peers. The control's state changed; a control without a peer ignores it.
    virtual void ControlChanged(TControl& control) = 0;
    virtual void FormShow(TForm& form) = 0;
    virtual void FormHide(TForm& form) = 0;
    virtual void FormBringToFront(TForm& form) = 0;
    virtual void FormDestroyed(TForm& form) = 0;
    // The form's TakesInput() changed: its window takes input again, or no longer.
    virtual void FormInputChanged(TForm& form) = 0;

    // Loops. RunMainLoop returns once Application->Terminated(); RunModalLoop
    // once the form's ModalResult is set or the application terminates.
    virtual void RunMainLoop() = 0;
    virtual void RunModalLoop(TForm& form) = 0;
    virtual void WakeLoops() = 0; // the condition of a running loop may have changed
    virtual void PostMessage(std::function<void()> message) = 0;

    virtual void TimerChanged(TTimer& timer) = 0;
    virtual void TimerDestroyed(TTimer& timer) = 0;

    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;

    // The notification area's icons. The tray request (win::Shell_NotifyIconA)
    // keeps this table with the platform's rules; the window system shows each
    // change the table took: the icon as it now is, or for a deletion as it
    // was. True when the system took the change; the table keeps an icon the
    // system could not show yet all the same.
    TrayIcons& TrayTable() { return trayTable_; }
    virtual bool ShowTrayIcon(TrayChange change, const TrayIcon& icon) = 0;
    virtual bool CursorPos(TPoint& point) = 0;
    virtual void SetForeground(TForm& form) = 0;
    // Shows the menu at the point; returns the chosen item, or null.
    virtual TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y) = 0;
    virtual TRect ScreenRect() = 0;
    // The part of the screen that panels and task bars leave free.
    virtual TRect WorkAreaRect() { return ScreenRect(); }

    // Shows the file-open dialog, prefilled with its FileName; the chosen
    // file's full path, or nothing when the person cancelled.
    virtual std::optional<std::string> ExecuteOpenDialog(const TOpenDialog& dialog) = 0;

    // True while a notification area (a tray host) is there to show the icon.
    virtual bool TrayHostPresent() { return true; }

    // Draws the control's window now: its outdated area is on the screen when
    // this returns, without handling any input meanwhile.
    virtual void RepaintNow(TControl& control) { (void)control; }

private:
    TrayIcons trayTable_;
};

// The window system in use; set once at start by the program entry or a test.
WindowSystem& GetWindowSystem();
void SetWindowSystem(WindowSystem* windowSystem);
bool HasWindowSystem();

} // namespace vcl
