// Program entry on Windows: puts the program together from Windows' system
// services and the Win32 backend; the program itself starts and runs through
// the class library, as on Linux.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"
#include "platform/vcl/application.h"
#include "platform/win32/win32backend.h"
#include "platform/windows/windowsservices.h"
#include "platform/windows/wtext.h"
#include "shell/program.h"
#include "shell/usage.h"

#include "platform/windows/winapi.h"

namespace {

// The command line after the program's name. The run-time library splits it
// into parameters by its own rules, as it did on Windows from the start.
std::string ParameterText() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        for (++line; *line && *line != L'"'; ++line) {}
        if (*line) ++line;
    } else {
        while (*line > L' ') ++line;
    }
    while (*line && *line <= L' ') ++line;
    return wnd::Utf8(line);
}

// A GUI program has no console of its own: "--help" and "--version" print
// where its output was sent, or else into the console it was started from.
void Print(const std::string& text) {
    if (!GetStdHandle(STD_OUTPUT_HANDLE) && AttachConsole(ATTACH_PARENT_PROCESS))
        (void)std::freopen("CONOUT$", "w", stdout);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wnd::WindowsServices services;
    rtl::SetCommandLine(services.ProgramPath(), {ParameterText()});
    std::vector<std::string> words;
    for (int i = 0; i <= rtl::ParamCount(); ++i) words.push_back(rtl::ParamStr(i));
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    if (auto text = UsageText(static_cast<int>(argv.size()), argv.data())) {
        Print(*text);
        return 0;
    }

    sys::SetServices(&services);
    if (auto handedOver = HandOverIfRunning()) return *handedOver;
    // The shell's "open" may hand over to extensions that need COM, in a
    // single-threaded apartment on the thread that shows the windows.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int code = 0;
    {
        // The session's end ends the program as "Exit" does, but at once: the
        // forms go (the icon with them), the one-copy guard is released, and
        // the process ends before the system ends it.
        auto backend = vcl::win32::CreateWin32Backend([&services] {
            vcl::Application->Terminate();
            vcl::Application->DestroyForms();
            services.ReleaseInstance();
            ExitProcess(0);
        });
        vcl::TApplication application;
        code = RunProgram();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    services.ReleaseInstance();
    sys::SetServices(nullptr);
    return code;
}
