#include "platform/win32/metrics.h"

#include <windows.h>

namespace vcl::win32 {

namespace {

// The resolution the system draws at, read once: a change of it while the
// program runs is not followed.
int Dpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

rtl::TRect ToUnits(const RECT& r) { return {Units(r.left), Units(r.top), Units(r.right), Units(r.bottom)}; }

} // namespace

int Px(int units) { return MulDiv(units, Dpi(), 96); }
int Units(int pixels) { return MulDiv(pixels, 96, Dpi()); }

rtl::TRect ScreenUnits() {
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return ToUnits(r);
}

rtl::TRect WorkAreaUnits() {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return ScreenUnits();
    return ToUnits(r);
}

} // namespace vcl::win32
