#include "platform/win32/commonboxes.h"

#include <vector>

#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commdlg.h>

namespace vcl::win32 {

void ErrorBox(HWND owner, const std::string& caption, const std::string& text) {
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

std::wstring SystemFilter(const TOpenDialog& dialog) {
    std::wstring filter;
    for (const TOpenDialog::FilterEntry& entry : dialog.FilterEntries()) {
        filter += Wide(entry.description);
        filter += L'\0';
        for (std::size_t i = 0; i < entry.patterns.size(); ++i) {
            if (i > 0) filter += L';';
            filter += Wide(entry.patterns[i]);
        }
        filter += L'\0';
    }
    filter += L'\0';
    return filter;
}

namespace {

using OpenFileCall = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialog's library is loaded when a file dialog first opens, not with the
// program: it brings the printing system along (under wine, CUPS with its TLS
// and Kerberos libraries: about 1 MB that a program sitting in the tray would
// hold and never use). From the system folder, by its full path.
OpenFileCall GetOpenFileNameCall() {
    static const OpenFileCall call = [] {
        std::wstring path(MAX_PATH, L'\0');
        const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return OpenFileCall{};
        path.resize(length);
        HMODULE library = LoadLibraryW((path + L"\\comdlg32.dll").c_str());
        FARPROC found = library ? GetProcAddress(library, "GetOpenFileNameW") : nullptr;
        // Through a generic function pointer: FARPROC stands for any signature.
        return reinterpret_cast<OpenFileCall>(reinterpret_cast<void (*)()>(found));
    }();
    return call;
}

} // namespace

std::optional<std::string> OpenFileBox(HWND owner, const TOpenDialog& dialog) {
    const OpenFileCall getOpenFileName = GetOpenFileNameCall();
    if (!getOpenFileName) return std::nullopt;
    // Long paths as the dialog returns them: well beyond MAX_PATH.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring name = Wide(dialog.FileName);
    name.copy(file.data(), std::min(name.size(), file.size() - 1));
    const std::wstring filter = SystemFilter(dialog);
    const std::wstring title = Wide(dialog.Title);
    const std::wstring folder = Wide(dialog.InitialDir);
    const std::wstring extension = Wide(dialog.DefaultExt);
    OPENFILENAMEW box{};
    box.lStructSize = sizeof box;
    box.hwndOwner = owner;
    box.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    box.nFilterIndex = 1;
    box.lpstrFile = file.data();
    box.nMaxFile = static_cast<DWORD>(file.size());
    box.lpstrTitle = title.empty() ? nullptr : title.c_str();
    box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    box.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    box.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!getOpenFileName(&box)) return std::nullopt;
    return Utf8(file.data());
}

} // namespace vcl::win32
