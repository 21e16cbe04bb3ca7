#include "platform/win32/pictures.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/vcl/pictures.h"
#include "platform/win32/metrics.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

// Pixels as the system's 32-bit images hold them: 0xAARRGGBB, straight alpha,
// top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

Pixels Decode(const PictureData& data, int left, int width) {
    Pixels out{width, data.height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * data.height)};
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * data.BytesPerLine();
            std::uint32_t c = data.argb ? data.argb[at / 4 + static_cast<std::size_t>(left + x)]
                                        : data.colours[data.pixels[at + static_cast<std::size_t>(left + x)]];
            out.argb[static_cast<std::size_t>(y) * width + x] = c;
        }
    return out;
}

// Averages the source pixels each target pixel covers, weighting colour by
// alpha so that transparent pixels lend no colour to the edges.
Pixels ScaledDown(const Pixels& in, int side) {
    if (in.width == side && in.height == side) return in;
    Pixels out{side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int x0 = x * in.width / side, x1 = std::max(x0 + 1, (x + 1) * in.width / side);
            const int y0 = y * in.height / side, y1 = std::max(y0 + 1, (y + 1) * in.height / side);
            std::uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t c = in.argb[static_cast<std::size_t>(sy) * in.width + sx];
                    const std::uint32_t alpha = c >> 24;
                    a += alpha;
                    r += ((c >> 16) & 0xFF) * alpha;
                    g += ((c >> 8) & 0xFF) * alpha;
                    b += (c & 0xFF) * alpha;
                    ++n;
                }
            std::uint32_t c = 0;
            if (a > 0)
                c = static_cast<std::uint32_t>(a / n) << 24 | static_cast<std::uint32_t>(r / a) << 16 |
                    static_cast<std::uint32_t>(g / a) << 8 | static_cast<std::uint32_t>(b / a);
            out.argb[static_cast<std::size_t>(y) * side + x] = c;
        }
    return out;
}

// Nearest-neighbour magnification to width by height: every target pixel is
// one source pixel, so 16-colour art keeps its colours and edges (at 1.5x,
// every other pixel is doubled). Smoothing would blur it into new colours.
Pixels Magnified(const Pixels& in, int width, int height) {
    if (in.width == width && in.height == height) return in;
    Pixels out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        const int sy = y * in.height / height;
        for (int x = 0; x < width; ++x)
            out.argb[static_cast<std::size_t>(y) * width + x] =
                in.argb[static_cast<std::size_t>(sy) * in.width + x * in.width / width];
    }
    return out;
}

// A 32-bit top-down section holding the pixels as they are.
HBITMAP Section(const Pixels& p) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) std::copy(p.argb.begin(), p.argb.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

HICON MakeIcon(const Pixels& p) {
    // The mask marks the transparent pixels for whoever draws without alpha;
    // its rows are padded to 16 bits.
    const int stride = (p.width + 15) / 16 * 2;
    std::vector<BYTE> mask(static_cast<std::size_t>(stride) * p.height, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((p.argb[static_cast<std::size_t>(y) * p.width + x] >> 24) == 0)
                mask[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = Section(p);
    info.hbmMask = CreateBitmap(p.width, p.height, 1, 1, mask.data());
    HICON icon = info.hbmColor && info.hbmMask ? CreateIconIndirect(&info) : nullptr;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return icon;
}

} // namespace

HICON IconOf(const std::vector<std::string>& pictures, int size) {
    static std::map<std::pair<std::vector<std::string>, int>, HICON> icons;
    auto key = std::make_pair(pictures, size);
    auto it = icons.find(key);
    if (it != icons.end()) return it->second;
    const PictureData* best = nullptr;
    const PictureData* largest = nullptr;
    for (const std::string& name : pictures) {
        const PictureData* p = FindPicture(name);
        if (!p) continue;
        if (!largest || p->width > largest->width) largest = p;
        if (p->width >= size && (!best || p->width < best->width)) best = p;
    }
    if (!best) best = largest;
    HICON icon = nullptr;
    if (best) {
        // A drawn picture larger than asked is shrunk; a display finer than
        // every drawn size gets the largest magnified by whole pixels.
        const Pixels all = Decode(*best, 0, best->width);
        icon = MakeIcon(best->width > size ? ScaledDown(all, size) : Magnified(all, size, size));
    }
    return icons.emplace(std::move(key), icon).first->second;
}

HICON IconOf(const TIcon& icon, int size) { return IconOf(icon.Resources(), size); }

HBITMAP OpaqueBitmap(const std::string& picture, COLORREF background) {
    const PictureData* data = FindPicture(picture);
    if (!data) return nullptr;
    Pixels p = Magnified(Decode(*data, 0, data->width), Px(data->width), Px(data->height));
    const std::uint32_t bg = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    for (std::uint32_t& c : p.argb) {
        const std::uint32_t a = c >> 24;
        auto mix = [a](std::uint32_t fg, std::uint32_t back, int shift) {
            return ((((fg >> shift) & 0xFF) * a + ((back >> shift) & 0xFF) * (255 - a)) / 255) << shift;
        };
        c = 0xFF000000u | mix(c, bg, 16) | mix(c, bg, 8) | mix(c, bg, 0);
    }
    return Section(p);
}

rtl::TPoint GlyphSize(const TGlyph& glyph) {
    const PictureData* data = glyph.Empty() ? nullptr : FindPicture(glyph.Resource);
    if (!data) return {0, 0};
    return {Px(data->width / std::max(1, glyph.NumGlyphs)), Px(data->height)};
}

HIMAGELIST GlyphImages(const TGlyph& glyph) {
    const PictureData* data = glyph.Empty() ? nullptr : FindPicture(glyph.Resource);
    if (!data) return nullptr;
    const rtl::TPoint size = GlyphSize(glyph);
    const int drawn = data->width / std::max(1, glyph.NumGlyphs);
    const int count = std::min(std::max(1, glyph.NumGlyphs), 2);
    HIMAGELIST list = ImageList_Create(size.x, size.y, ILC_COLOR32 | ILC_MASK, count, 0);
    if (!list) return nullptr;
    // Each image goes in as an icon, whose straight alpha the list takes as it is.
    for (int i = 0; i < count; ++i) {
        HICON icon = MakeIcon(Magnified(Decode(*data, i * drawn, drawn), size.x, size.y));
        if (icon) {
            ImageList_AddIcon(list, icon);
            DestroyIcon(icon);
        }
    }
    return list;
}

Hicon ProgramIcon(int size) {
    static const std::vector<std::string> pictures = {"tolvane16.xpm", "tolvane-22.png", "tolvane-24.png",
                                                      "tolvane32.xpm", "tolvane-48.png", "tolvane-64.png"};
    return IconOf(pictures, size);
}

} // namespace vcl::win32
