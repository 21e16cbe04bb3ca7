#pragma once
// Fonts and icons as the model holds them; peers turn them into real ones.
#include <string>
#include <vector>

#include "platform/vcl/runtime.h"

namespace vcl {

enum class TFontCharset { Default, Ansi };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels
    TFontCharset Charset = TFontCharset::Default;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    unsigned Color = 0x80000008; // clWindowText

    bool operator==(const TFont&) const = default;
};

// An icon: one or more images of the same picture in different sizes, each
// one of the program's pictures, named by its XPM file (see pictures.h).
class TIcon {
public:
    TIcon() = default;
    explicit TIcon(std::vector<std::string> resources);
    ~TIcon();
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;
    const std::vector<std::string>& Resources() const { return resources_; }
    bool Empty() const { return resources_.empty(); }
    // A handle that stands for this icon in records such as the tray's.
    THandle Handle() const;
    static const TIcon* FromHandle(THandle handle);

private:
    std::vector<std::string> resources_;
    mutable THandle handle_ = 0;
};

// Colour names the descriptions use: the desktop's scheme (high bit set) or
// a fixed colour as 0xBBGGRR.
inline constexpr unsigned clWindowText = 0x80000008, clBtnFace = 0x8000000F, clWindow = 0x80000005;
inline constexpr unsigned clBlack = 0x000000, clWhite = 0xFFFFFF, clNavy = 0x800000, clSilver = 0xC0C0C0,
                          clMaroon = 0x000080, clBlue = 0xFF0000, clRed = 0x0000FF;
// A colour of the desktop's scheme (clBtnFace, clWindowText...) rather than a fixed one.
inline bool IsSystemColor(unsigned color) { return (color & 0x80000000u) != 0; }

} // namespace vcl
