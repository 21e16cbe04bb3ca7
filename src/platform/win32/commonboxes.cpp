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

std::optional<std::string> OpenFileBox(HWND owner, const TOpenDialog& dialog) {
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
    if (!GetOpenFileNameW(&box)) return std::nullopt;
    return Utf8(file.data());
}

} // namespace vcl::win32
