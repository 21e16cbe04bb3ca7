#include "platform/win32/themedpage.h"
#include "platform/win32/windowclass.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <uxtheme.h>

namespace vcl::win32 {

namespace {

const wchar_t kPageClass[] = L"KestrunTolvanePage";

ATOM PageAtom();

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The page's background is the tab control's pane, asked of the tab
    // control itself; a control that shows what is behind it asks the page
    // with WM_PRINTCLIENT.
    if ((message == WM_ERASEBKGND || message == WM_PRINTCLIENT) && IsThemedPage(window)) {
        DrawThemeParentBackground(window, reinterpret_cast<HDC>(wParam), nullptr);
        return message == WM_ERASEBKGND ? 1 : 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

ATOM PageAtom() {
    static const ATOM atom = RegisterWindowClass(kPageClass, PageProc, ClassLook::ArrowCursorOnFace);
    return atom;
}

} // namespace

const wchar_t* PageClass() {
    PageAtom();
    return kPageClass;
}

bool IsThemedPage(HWND window) {
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != PageAtom()) return false;
    return IsAppThemed() && GetWindowTheme(GetParent(window)) != nullptr;
}

void PaintPageBehind(HWND control, HDC dc) { DrawThemeParentBackground(control, dc, nullptr); }

} // namespace vcl::win32
