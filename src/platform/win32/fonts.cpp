#include "platform/win32/fonts.h"

#include <map>
#include <tuple>

#include "platform/win32/metrics.h"
#include "platform/win32/wintext.h"

#include <windows.h>

namespace vcl::win32 {

namespace {

// "Default" is the class library's name for the desktop's own font: the one
// the system uses in message boxes.
std::wstring FaceOf(const std::string& name) {
    if (name != "Default") return Wide(name);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont.lfFaceName;
    return L"MS Shell Dlg";
}

} // namespace

HFONT FontOf(const TFont& font) {
    using Key = std::tuple<std::string, int, int, bool, bool, bool>;
    static std::map<Key, HFONT> fonts;
    const Key key{font.Name, font.Height, static_cast<int>(font.Charset), font.Bold, font.Italic, font.Underline};
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // A negative height is the characters' height, a positive one the cell's,
    // as the system takes them.
    const int height = font.Height < 0 ? -Px(-font.Height) : Px(font.Height);
    const BYTE charset = font.Charset == TFontCharset::Ansi ? ANSI_CHARSET : DEFAULT_CHARSET;
    HFONT made = CreateFontW(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, font.Underline, FALSE,
                             charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, FaceOf(font.Name).c_str());
    if (!made) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return fonts.emplace(key, made).first->second;
}

COLORREF ColorOf(unsigned color) {
    // The scheme's colours carry the system's colour index in the low byte.
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF); // 0x00BBGGRR either way
}

HBRUSH BrushOf(unsigned color) {
    if (IsSystemColor(color)) return GetSysColorBrush(static_cast<int>(color & 0xFF));
    static std::map<unsigned, HBRUSH> brushes;
    auto it = brushes.find(color);
    if (it != brushes.end()) return it->second;
    return brushes.emplace(color, CreateSolidBrush(ColorOf(color))).first->second;
}

} // namespace vcl::win32
