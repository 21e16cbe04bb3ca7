#include "platform/win32/win32backend.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/win32/commonboxes.h"
#include "platform/win32/formpeer.h"
#include "platform/win32/metrics.h"
#include "platform/win32/pictures.h"
#include "platform/win32/popupmenu.h"
#include "platform/win32/tray.h"
#include "platform/win32/windowclass.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

// The model's PostMessage is a member of the window system; the system's is PostMessageW.
#undef PostMessage

namespace vcl::win32 {

namespace {

const wchar_t kBackendClass[] = L"KestrunTolvaneBackend";
// Messages of the backend's hidden window.
constexpr UINT kRunPosted = WM_APP + 1; // run the next posted message
constexpr UINT kTrayClicked = WM_APP + 2;
constexpr UINT kActivateFront = WM_APP + 3;

class Win32Backend final : public WindowSystem {
public:
    explicit Win32Backend(std::function<void()> sessionEnd) : sessionEnd_(std::move(sessionEnd)) {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                         ICC_TREEVIEW_CLASSES | ICC_USEREX_CLASSES;
        InitCommonControlsEx(&controls);
        taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
        RegisterWindowClass(kBackendClass, Proc, ClassLook::Plain);
        // The application's window: it owns every form, so that the program
        // has one task-bar button, its own, shown while any form is. It has
        // no size, so nothing of it shows but that button. A top-level window
        // rather than a message-only one: only those hear that the task bar
        // was created, and a popup menu's owner must be able to come to the
        // foreground.
        window_ = CreateWindowExW(0, kBackendClass, L"Kestrun Tolvane!", WS_POPUP | WS_SYSMENU, 0, 0, 0, 0, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this);
        SendMessageW(window_, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXSMICON))));
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXICON))));
        tray_ = std::make_unique<Tray>(window_, kTrayClicked, TrayTable());
        SetWindowSystem(this);
    }

    ~Win32Backend() override {
        tray_.reset();
        for (auto& [timer, id] : timers_) KillTimer(window_, id);
        peers_.clear();
        DestroyWindow(window_);
        SetWindowSystem(nullptr);
    }

    void ControlChanged(TControl& control) override {
        TForm* form = control.ParentForm();
        if (!form) return;
        auto it = peers_.find(form);
        if (it != peers_.end()) it->second->Sync(control);
    }

    void FormShow(TForm& form) override {
        // The task-bar button first, so that it stands for the form as it appears.
        ShowTaskButton(true);
        PeerFor(form).Show();
    }

    void FormHide(TForm& form) override {
        auto it = peers_.find(&form);
        if (it != peers_.end()) ShowWindow(it->second->Window(), SW_HIDE);
        ShowTaskButton(AnyFormShown());
    }

    void FormBringToFront(TForm& form) override {
        auto it = peers_.find(&form);
        if (it == peers_.end()) return;
        SetWindowPos(it->second->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(it->second->Window());
    }

    void FormDestroyed(TForm& form) override {
        auto it = peers_.find(&form);
        if (it == peers_.end()) return;
        peers_.erase(it);
        ShowTaskButton(AnyFormShown());
    }

    void FormInputChanged(TForm& form) override {
        auto it = peers_.find(&form);
        if (it != peers_.end()) EnableWindow(it->second->Window(), form.TakesInput() ? TRUE : FALSE);
    }

    void RepaintNow(TControl& control) override {
        TForm* form = control.ParentForm();
        auto it = form ? peers_.find(form) : peers_.end();
        if (it == peers_.end()) return;
        HWND w = it->second->WindowOf(control);
        if (!w || !IsWindowVisible(w)) return;
        // Paints now and hands the drawing to the display; nothing from the
        // queue is handled, so input waits for the loop.
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    }

    void RunMainLoop() override {
        Pump([] { return !Application->Terminated(); });
    }

    void RunModalLoop(TForm& form) override {
        // The model has blocked the other windows; it lets them take input
        // again before the modal window hides, so that the system hands the
        // activation back to one of them.
        Pump([&form] { return form.ModalResult() == mrNone && !Application->Terminated(); });
    }

    void WakeLoops() override {
        // Each loop checks its own condition after every message it handles.
        PostMessageW(window_, WM_NULL, 0, 0);
        // The system's boxes (the error box, the open dialog) run loops of
        // their own, which would wait for the person: the program's end
        // cancels them.
        if (Application && Application->Terminated()) EnumThreadWindows(GetCurrentThreadId(), CancelBox, 0);
    }

    void PostMessage(std::function<void()> message) override {
        {
            std::lock_guard<std::mutex> lock(postedLock_);
            posted_.push_back(std::move(message));
        }
        PostMessageW(window_, kRunPosted, 0, 0);
    }

    void TimerChanged(TTimer& timer) override {
        auto it = timers_.find(&timer);
        if (it == timers_.end()) it = timers_.emplace(&timer, nextTimer_++).first;
        if (timer.Running())
            SetTimer(window_, it->second, timer.EffectiveInterval(), nullptr);
        else
            KillTimer(window_, it->second);
    }

    void TimerDestroyed(TTimer& timer) override {
        auto it = timers_.find(&timer);
        if (it == timers_.end()) return;
        KillTimer(window_, it->second);
        timers_.erase(it);
    }

    void ShowErrorBox(const std::string& caption, const std::string& text) override {
        ErrorBox(BoxOwner(), caption, text);
    }

    bool ShowTrayIcon(TrayChange change, const TrayIcon& icon) override { return tray_->Show(change, icon); }

    bool CursorPos(TPoint& point) override {
        POINT p{};
        if (!GetCursorPos(&p)) return false;
        point = {Units(p.x), Units(p.y)};
        return true;
    }

    void SetForeground(TForm& form) override { SetForegroundWindow(MenuOwnerFor(&form)); }

    TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y) override {
        HWND owner = MenuOwnerFor(dynamic_cast<TForm*>(menu.Owner()));
        return TrackMenu(menu, owner, TPoint{Px(x), Px(y)});
    }

    bool TrayHostPresent() override { return Tray::HostPresent(); }

    TRect ScreenRect() override { return ScreenUnits(); }
    TRect WorkAreaRect() override { return WorkAreaUnits(); }

    std::optional<std::string> ExecuteOpenDialog(const TOpenDialog& dialog) override {
        return OpenFileBox(BoxOwner(), dialog);
    }

private:
    FormPeer& PeerFor(TForm& form) {
        auto& peer = peers_[&form];
        if (!peer) {
            peer = std::make_unique<FormPeer>(form, window_);
            if (!form.TakesInput()) EnableWindow(peer->Window(), FALSE);
        }
        return *peer;
    }

    bool AnyFormShown() const {
        for (const auto& [form, peer] : peers_)
            if (IsWindowVisible(peer->Window())) return true;
        return false;
    }

    // The application's task-bar button shows while any form does.
    void ShowTaskButton(bool shown) {
        if ((IsWindowVisible(window_) != FALSE) != shown) ShowWindow(window_, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    }

    // The form a person means when the application as a whole is brought
    // forward (its task-bar button): the topmost shown form that takes input.
    HWND FrontForm() const {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
            if (FormPeer::Of(w) && IsWindowVisible(w) && IsWindowEnabled(w)) return w;
        return nullptr;
    }

    // Runs the thread's messages while goOn holds. The form's own keys, then
    // the system's dialog keys, work in every form window.
    static void Pump(const std::function<bool()>& goOn) {
        MSG msg{};
        while (goOn()) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) { // the session asks the program to end
                Application->Terminate();
                PostQuitMessage(static_cast<int>(msg.wParam)); // for the loops outside this one
                return;
            }
            if (got < 0) return;
            HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
            if (FormPeer* form = FormPeer::Of(root)) {
                if (form->Key(msg.message, msg.wParam, msg.lParam)) continue;
                if (IsDialogMessageW(root, &msg)) continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    // The window a box belongs to: the program's active form, if one is,
    // else the application's window, so that the box stays in the program's
    // one task-bar entry.
    HWND BoxOwner() const {
        HWND active = GetActiveWindow();
        return FormPeer::Of(active) ? active : window_;
    }

    // A popup menu's owner: its form's window while that takes input, else
    // the backend's own window, which a modal window never blocks.
    HWND MenuOwnerFor(TForm* form) {
        auto it = form ? peers_.find(form) : peers_.end();
        if (it != peers_.end() && IsWindowEnabled(it->second->Window())) return it->second->Window();
        return window_;
    }

    static BOOL CALLBACK CancelBox(HWND window, LPARAM) {
        wchar_t name[8] = {};
        if (GetClassNameW(window, name, 8) && std::wstring_view(name) == L"#32770")
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }

    void RunPosted() {
        std::function<void()> message;
        {
            std::lock_guard<std::mutex> lock(postedLock_);
            if (posted_.empty()) return;
            message = std::move(posted_.front());
            posted_.pop_front();
        }
        Application->SafeCall(message);
    }

    void Ticked(UINT_PTR id) {
        for (auto& [timer, timerId] : timers_)
            if (timerId == id) {
                TTimer* t = timer;
                Application->SafeCall([t] { t->Tick(); });
                return;
            }
    }

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case kRunPosted:
            RunPosted();
            return 0;
        case WM_TIMER:
            Ticked(wParam);
            return 0;
        case kTrayClicked:
            tray_->Clicked(wParam, lParam);
            return 0;
        case WM_CLOSE:
            // A task manager's "End task", taskkill without /F, an
            // installer: the program ends as "Exit" ends it.
            EndAsExit();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // The system may end the process once this returns: the program
            // ends now, from here, rather than when the loops unwind.
            if (wParam && sessionEnd_) sessionEnd_();
            return 0;
        case WM_ACTIVATE:
            // The task-bar button activates the application's window: the
            // form in front takes the activation over, once this activation
            // is complete (changing it from within confuses the system's
            // keyboard focus).
            if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(window_, kActivateFront, 0, 0);
            return 0;
        case kActivateFront:
            if (GetActiveWindow() == window_)
                if (HWND front = FrontForm()) SetActiveWindow(front);
            return 0;
        case WM_SYSCOMMAND:
            // Nothing of the application's window is there to minimise,
            // maximise or size; closing it ends the program.
            if ((wParam & 0xFFF0) == SC_CLOSE) EndAsExit();
            if ((wParam & 0xFFF0) == SC_CLOSE || (wParam & 0xFFF0) == SC_MINIMIZE || (wParam & 0xFFF0) == SC_MAXIMIZE ||
                (wParam & 0xFFF0) == SC_SIZE)
                return 0;
            return DefWindowProcW(window_, message, wParam, lParam);
        default:
            if (message == taskbarCreated_ && taskbarCreated_ != 0) {
                tray_->AddAgain();
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        }
    }

    static void EndAsExit() {
        Application->SafeCall([] {
            if (TForm* main = Application->MainForm())
                main->Close();
            else
                Application->Terminate();
        });
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!backend || !backend->window_) return DefWindowProcW(window, message, wParam, lParam);
        return vcl::Guarded([&] { return backend->Message(message, wParam, lParam); });
    }

    HWND window_ = nullptr;
    UINT taskbarCreated_ = 0;
    std::unique_ptr<Tray> tray_;
    std::function<void()> sessionEnd_;
    std::map<TForm*, std::unique_ptr<FormPeer>> peers_;
    std::map<TTimer*, UINT_PTR> timers_;
    UINT_PTR nextTimer_ = 1;
    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
};

} // namespace

std::unique_ptr<WindowSystem> CreateWin32Backend(std::function<void()> sessionEnd) {
    return std::make_unique<Win32Backend>(std::move(sessionEnd));
}

} // namespace vcl::win32
