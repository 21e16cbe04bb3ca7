// Records how it was started, for the tests that start real programs on
// Windows: appends its command line (after the program's name) and its
// arguments as the C runtime splits them, one line of UTF-8 each, to the file
// named by TOLVANE_RECORD, then prints "recorded" on its standard output.
//   <command line>\n<argument 1>|<argument 2>|...\n
#include <cstdio>
#include <string>

#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string words;
    for (int i = 1; i < count; ++i) words += (i > 1 ? "|" : "") + wnd::Utf8(args[i]);
    LocalFree(args);
    const wchar_t* line = GetCommandLineW();
    // What follows the program's name, as the started program sees it.
    const wchar_t* rest = line;
    if (*rest == L'"') {
        for (++rest; *rest && *rest != L'"'; ++rest) {}
        if (*rest) ++rest;
    } else {
        while (*rest > L' ') ++rest;
    }
    while (*rest == L' ') ++rest;
    const std::string record = wnd::Utf8(rest) + "\n" + words + "\n";

    wchar_t file[1024];
    if (GetEnvironmentVariableW(L"TOLVANE_RECORD", file, 1024) - 1u < 1023u) {
        HANDLE out = CreateFileW(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(out, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
        CloseHandle(out);
    }
    std::fputs("recorded\n", stdout);
    return 0;
}
