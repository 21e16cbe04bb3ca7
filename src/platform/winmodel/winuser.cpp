/*
 * Carries these window calls over to the window system and the services, answering 0 where they
 * give nothing.
 */
#include "platform/win/winuser.h"

#include "platform/services/services.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/windowsystem.h"

namespace win {

int GetCursorPos(rtl::TPoint* point) {
    if (!point) return 0;
    return vcl::GetWindowSystem().CursorPos(*point) ? 1 : 0;
}

int SetForegroundWindow(rtl::THandle window) {
    vcl::TForm* form = vcl::TForm::FromHandle(window);
    if (!form) return 0;
    vcl::GetWindowSystem().SetForeground(*form);
    return 1;
}

void Sleep(unsigned milliseconds) { sys::Services().Sleep(milliseconds); }

char* lstrcpynA(char* dest, const char* src, int maxCount) {
    if (!dest || maxCount <= 0) return dest;
    int i = 0;
    // At most maxCount - 1 characters are copied and a zero always follows. With maxCount 4,
    // "hello" gives "hel"; a null src gives an empty string.
    for (; src && i < maxCount - 1 && src[i]; ++i) dest[i] = src[i];
    dest[i] = '\0';
    return dest;
}

} // namespace win
