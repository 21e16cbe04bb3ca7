#pragma once
// The backend for tests: no window system and no operating system. Posted
// messages wait in a queue, timers run on a virtual clock (sleeping moves it
// on), modal loops run what the test scripted, and the error box, the tray,
// the popup menu and the shell's starts are recorded.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/services.h"
#include "platform/vcl/windowsystem.h"
#include "platform/win/shellapi.h"

namespace vcl::headless {

class HeadlessBackend : public WindowSystem, public sys::SystemServices {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    struct ErrorBox {
        std::string caption;
        std::string text;
    };
    // A change of the tray the backend was given to show (a refused request
    // changes nothing and shows nothing).
    struct TrayRequest {
        TrayChange change;
        TrayIcon icon;
    };

    // What happened, in order: "show Form1", "hide Form1", "front Form1",
    // "foreground Form1", "popup PopupMenu1 at 10,20", "modal Settings".
    std::vector<std::string> log;
    std::vector<ErrorBox> errorBoxes;
    std::vector<TrayRequest> trayRequests;
    // Icons currently in the notification area, by window handle and id.
    const TrayIcons& trayIcons = TrayTable();

    struct ShellRequest {
        std::string program;
        std::optional<std::string> parameters;
        std::string output; // the file a program started with its output writes
    };
    std::vector<ShellRequest> shellRequests;
    // The operating system's services, for what a test wants done for real:
    // the cache folder, and the starts too with shellPassThrough.
    sys::SystemServices* system = nullptr;
    bool shellPassThrough = false;

    // Whether a tray host is running (tests of a desktop without one).
    bool trayHost = true;
    bool cursorReadable = true;
    TPoint cursor{300, 580};
    // Chooses an item of a popup menu (the person's pick); none when unset.
    std::function<TMenuItem*(TPopupMenu&, int x, int y)> onPopup;
    // The file-open dialog: each showing is recorded with the name it was
    // prefilled with, and takes the next scripted answer (a path, or nothing
    // for a cancel); with no answer left the person cancels.
    std::vector<std::string> openDialogShowings;
    std::deque<std::optional<std::string>> openDialogAnswers;
    // Runs inside each modal loop, as the person using the window would.
    std::function<void(TForm&)> onModal;
    // Runs while an error box is open (its loop delivers messages too).
    std::function<void(const std::string& text)> onErrorBox;

    // Runs every posted message, including those posted meanwhile.
    void ProcessMessages();
    // Moves the virtual clock on, firing due timers in order.
    void Advance(unsigned ms);
    unsigned long long Now() const { return now_; }
    // The timers that will wake the program: none while it is idle.
    std::size_t ArmedTimers() const { return due_.size(); }

    void ControlChanged(TControl&) override {}
    void FormShow(TForm& form) override;
    void FormHide(TForm& form) override;
    void FormBringToFront(TForm& form) override;
    void FormDestroyed(TForm&) override {}
    void FormInputChanged(TForm&) override {}
    void RunMainLoop() override;
    void RunModalLoop(TForm& form) override;
    void WakeLoops() override {}
    void PostMessage(std::function<void()> message) override;
    void TimerChanged(TTimer& timer) override;
    void TimerDestroyed(TTimer& timer) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    bool ShowTrayIcon(TrayChange change, const TrayIcon& icon) override;
    bool CursorPos(TPoint& point) override;
    void SetForeground(TForm& form) override;
    TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y) override;
    TRect ScreenRect() override { return {0, 0, 1024, 768}; }
    // What panels leave free of the screen (a test puts one along an edge).
    TRect workArea{0, 0, 1024, 768};
    TRect WorkAreaRect() override { return workArea; }
    bool TrayHostPresent() override { return trayHost; }
    std::optional<std::string> ExecuteOpenDialog(const TOpenDialog& dialog) override;
    void ShellOpen(const std::string& program, const std::optional<std::string>& parameters) override;
    void StartWithOutput(const std::string& program, const std::string& parameters,
                         const std::string& outputFile) override;
    // "update Label1" in the log, and this call, each time a control's window is repainted at once.
    std::function<void(TControl&)> onRepaint;
    void RepaintNow(TControl& control) override;
    // "sleep 100" in the log; the virtual clock moves on, but no timer fires meanwhile.
    void Sleep(unsigned ms) override;
    std::string ProgramPath() override { return "/usr/bin/tolvane"; }
    std::string CacheFolder() override { return system ? system->CacheFolder() : std::string(); }
    std::string PingCountOption() override { return system ? system->PingCountOption() : std::string(); }
    // Always the first copy; a later start's request is kept for laterStart.
    sys::InstanceClaim ClaimInstance(std::string*) override { return sys::InstanceClaim::First; }
    bool HandOverToRunningCopy(const std::string&, int) override { return false; }
    void ListenForLaterStarts(std::function<void(const std::string&)> handler) override {
        laterStart = std::move(handler);
    }
    void ReleaseInstance() override {}
    // What the program does with a later start's request (a test plays the later start).
    std::function<void(const std::string&)> laterStart;

private:
    std::deque<std::function<void()>> queue_;
    std::map<TTimer*, unsigned long long> due_;
    unsigned long long now_ = 0;
};

} // namespace vcl::headless
