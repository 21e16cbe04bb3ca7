/*
 * Fills one class description from the look and registers it under the program's own module
 * handle.
 */
#include "platform/win32/windowclass.h"

#include <windows.h>

namespace vcl::win32 {

unsigned short RegisterWindowClass(const wchar_t* name, WindowProcedure procedure, ClassLook look) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = GetModuleHandleW(nullptr);
    if (look == ClassLook::ArrowCursor || look == ClassLook::ArrowCursorOnFace)
        c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    // The system takes a system colour index plus one as the class background, so no brush object
    // is made here.
    if (look == ClassLook::FaceBackground || look == ClassLook::ArrowCursorOnFace)
        c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    c.lpszClassName = name;
    return RegisterClassExW(&c);
}

} // namespace vcl::win32
