/*
 * Builds a system popup menu from the model's menu tree, shows it, and maps the chosen command
 * back to a model item. Fill walks the items recursively, creating a submenu for each item with
 * children and giving each other item a command number equal to its 1-based place in a shared
 * vector. TrackMenu then turns the number the menu returns back into that vector's entry.
 */
#include "platform/win32/popupmenu.h"

#include <vector>

#include "platform/win32/wintext.h"

#include <windows.h>

namespace vcl::win32 {

namespace {

// Adds the shown items below parent to menu; an item's command is its place
// in items, counted from 1.
void Fill(HMENU menu, const TMenuItem& parent, std::vector<TMenuItem*>& items) {
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible) continue;
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = Wide(item->Caption);
        UINT flags = MF_STRING | (item->Enabled ? MF_ENABLED : MF_GRAYED) | (item->Checked ? MF_CHECKED : 0);
        if (!item->Items().empty()) {
            HMENU sub = CreatePopupMenu();
            Fill(sub, *item, items);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            items.push_back(item);
            // Numbering starts at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when
            // nothing was chosen.
            AppendMenuW(menu, flags, items.size(), text.c_str());
        }
    }
}

} // namespace

TMenuItem* TrackMenu(TPopupMenu& menu, HWND owner, rtl::TPoint at) {
    std::vector<TMenuItem*> items;
    HMENU popup = CreatePopupMenu();
    Fill(popup, menu.Items(), items);
    SetForegroundWindow(owner);
    const BOOL chosen = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x,
                                       at.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(popup); // its submenus with it
    // A dismissed menu (0) or a number beyond items gives null.
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > items.size()) return nullptr;
    return items[static_cast<std::size_t>(chosen) - 1];
}

} // namespace vcl::win32
