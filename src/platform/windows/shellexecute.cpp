// The shell's "open" and a start with the output in a file, over Windows'
// own calls. Text crosses to UTF-16 here; the parameter text is the started
// program's command line as it stands: on Windows a program splits its own.
#include <string>

#include "platform/win/shellexecute.h"
#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace {

// A null text stays null: for ShellExecuteW, null and empty differ.
struct WideArg {
    explicit WideArg(const char* text) : null(!text), wide(text ? wnd::Wide(text) : std::wstring()) {}
    const wchar_t* get() const { return null ? nullptr : wide.c_str(); }
    bool null;
    std::wstring wide;
};

// The program's name as the first word of a command line: quoted, since a
// path may hold blanks (a name cannot hold a quote).
std::wstring CommandLine(const std::wstring& program, const std::wstring& parameters) {
    std::wstring line = L"\"" + program + L"\"";
    if (!parameters.empty()) line += L" " + parameters;
    return line;
}

// The program a start with output runs: a path as it is; a bare name, as on
// Linux, only from the folders on PATH, as given or with ".exe". Windows'
// own search would try the program's and the current folder first, where
// anybody's "ping.exe" might lie.
std::wstring FindProgram(const std::wstring& name) {
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return name;
    const DWORD need = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(need, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), need));
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t end = path.find(L';', at);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring folder = path.substr(at, end - at);
        at = end + 1;
        if (folder.empty()) continue;
        for (const wchar_t* suffix : {L"", L".exe"}) {
            std::wstring candidate = folder + L"\\" + name + suffix;
            const DWORD attributes = GetFileAttributesW(candidate.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return candidate;
        }
    }
    return {};
}

// The output file, emptied, as a handle the started program inherits.
HANDLE OpenOutput(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\'; // the model joins paths with '/'
    // Missing folders on the way are made first (those there already refuse, harmlessly).
    const std::size_t last = path.find_last_of(L"\\/");
    for (std::size_t at = path.find_first_of(L"\\/"); last != std::wstring::npos && at <= last;
         at = path.find_first_of(L"\\/", at + 1))
        if (at > 0) CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    // A device (NUL, CON, COM1...) is no place for the output.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// What a failed start reports, in the shell's codes.
std::intptr_t StartFailure(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED:
        return SE_ERR_ACCESSDENIED;
    case ERROR_BAD_EXE_FORMAT:
        return ERROR_BAD_FORMAT;
    default:
        return SE_ERR_OOM;
    }
}

} // namespace

namespace win {

std::intptr_t ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                            const char* directory, int showCommand) {
    const WideArg op(operation), what(file), args(parameters), folder(directory);
    return reinterpret_cast<std::intptr_t>(
        ShellExecuteW(static_cast<::HWND>(owner), op.get(), what.get(), args.get(), folder.get(), showCommand));
}

std::intptr_t StartProgramWithOutput(const char* file, const char* parameters, const char* outputFile) {
    if (!file || !*file || !outputFile || !*outputFile) return SE_ERR_FNF;
    const std::wstring program = FindProgram(wnd::Wide(file));
    if (program.empty()) return SE_ERR_FNF;
    HANDLE output = OpenOutput(wnd::Wide(outputFile));
    if (output == INVALID_HANDLE_VALUE) return StartFailure(GetLastError());

    // Only the output handle is handed down, whatever else this process holds.
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    std::string listMemory(listSize, '\0');
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
    const bool listed =
        InitializeProcThreadAttributeList(list, 1, 0, &listSize) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &output, sizeof output, nullptr, nullptr);

    STARTUPINFOEXW start{};
    start.StartupInfo.cb = sizeof start;
    start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    start.StartupInfo.hStdInput = nullptr;
    start.StartupInfo.hStdOutput = output;
    start.StartupInfo.hStdError = output;
    if (listed) start.lpAttributeList = list;
    std::wstring line = CommandLine(program, parameters ? wnd::Wide(parameters) : std::wstring());
    PROCESS_INFORMATION started{};
    // No console window for a console program such as ping: its output goes to the file.
    const DWORD flags = CREATE_NO_WINDOW | (listed ? EXTENDED_STARTUPINFO_PRESENT : 0);
    const BOOL ok = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                   &start.StartupInfo, &started);
    const DWORD error = GetLastError();
    if (listed) DeleteProcThreadAttributeList(list);
    CloseHandle(output);
    if (!ok) return StartFailure(error);
    // Never waited for.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 33;
}

} // namespace win
