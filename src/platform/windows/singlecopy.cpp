// One copy per session. The first start owns a named mutex in the session's
// namespace and a hidden message-only window of the same name; a later start
// finds that window and sends its request over WM_COPYDATA. The running copy
// takes the text, answers at once and runs the handler from its message loop
// a moment later, so that whatever the handler shows (a modal box) never
// keeps the later start waiting.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/vcl/application.h"
#include "platform/windows/windowsservices.h"
#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace wnd {

namespace {

// Marks our WM_COPYDATA among others a window might get.
constexpr ULONG_PTR kRequestTag = 0x4B545256; // "KTRV"
constexpr UINT kRunRequest = WM_APP + 1;      // lParam: a std::string* the handler takes

std::wstring MutexName(const std::string& name) { return L"Local\\" + Wide(name) + L".OneCopy"; }
std::wstring WindowClass(const std::string& name) { return Wide(name) + L".LaterStarts"; }

LRESULT LaterStartsMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* services = reinterpret_cast<WindowsServices*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!data || data->dwData != kRequestTag) return FALSE;
        auto request = std::make_unique<std::string>(static_cast<const char*>(data->lpData), data->cbData);
        if (!PostMessageW(window, kRunRequest, 0, reinterpret_cast<LPARAM>(request.get()))) return FALSE;
        (void)request.release(); // kRunRequest owns it now
        return TRUE;
    }
    case kRunRequest: {
        std::unique_ptr<std::string> request(reinterpret_cast<std::string*>(lParam));
        if (services) services->Deliver(*request);
        return 0;
    }
    case WM_DESTROY: {
        // Requests still queued are dropped with the window.
        MSG pending;
        while (PeekMessageW(&pending, window, kRunRequest, kRunRequest, PM_REMOVE))
            delete reinterpret_cast<std::string*>(pending.lParam);
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK LaterStartsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The request's handler is the program's: it may show a form, and fail.
    return vcl::Guarded([&] { return LaterStartsMessage(window, message, wParam, lParam); });
}

} // namespace

sys::InstanceClaim WindowsServices::ClaimInstance(std::string* why) {
    if (mutex_) return sys::InstanceClaim::First;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(name_).c_str());
    if (!mutex) {
        if (why) *why = "cannot create the one-copy mutex (error " + std::to_string(GetLastError()) + ")";
        return sys::InstanceClaim::Failed;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return sys::InstanceClaim::Running;
    }
    mutex_ = mutex;
    return sys::InstanceClaim::First;
}

bool WindowsServices::HandOverToRunningCopy(const std::string& request, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::wstring cls = WindowClass(name_);
    COPYDATASTRUCT data{kRequestTag, static_cast<DWORD>(request.size()), const_cast<char*>(request.data())};
    // The running copy makes its window only once its forms are built: look again until the deadline.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        HWND running = FindWindowExW(HWND_MESSAGE, nullptr, cls.c_str(), nullptr);
        if (!running) {
            // The running copy may have ended meanwhile: then the caller claims again.
            HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, MutexName(name_).c_str());
            if (!mutex) return false;
            CloseHandle(mutex);
        } else {
            DWORD_PTR answer = FALSE;
            if (SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                    SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, static_cast<UINT>(left), &answer) &&
                answer == TRUE)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void WindowsServices::ListenForLaterStarts(std::function<void(const std::string&)> handler) {
    handler_ = std::move(handler);
    if (window_) return;
    const std::wstring cls = WindowClass(name_);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = LaterStartsProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = cls.c_str();
    RegisterClassExW(&wc); // a second registration fails harmlessly
    window_ = CreateWindowExW(0, cls.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
}

void WindowsServices::ReleaseInstance() {
    if (window_) DestroyWindow(static_cast<HWND>(window_));
    window_ = nullptr;
    if (mutex_) CloseHandle(static_cast<HANDLE>(mutex_));
    mutex_ = nullptr;
}

} // namespace wnd
