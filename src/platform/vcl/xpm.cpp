/*
 * Decodes XPM text in two passes. XpmRows pulls out the string literals. DecodeXpm then reads the
 * first row as a four-number header, the next rows as palette entries keyed by their leading pixel
 * characters, and the rest as pixels looked up by those keys. Every malformed input ends in
 * vcl::Exception through Fail, which names the row.
 */
#include "platform/vcl/xpm.h"

#include "platform/vcl/runtime.h"

#include <cstdlib>
#include <map>

namespace vcl {

std::vector<std::string> XpmRows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) throw Exception("XPM picture: comment does not end");
            i = end + 2;
        } else if (text[i] == '"') {
            std::string row;
            ++i;
            // A string may not span lines: reaching a line end before the closing quote throws
            // below.
            while (i < text.size() && text[i] != '"' && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                row += text[i++];
            }
            if (i >= text.size() || text[i] != '"') throw Exception("XPM picture: string does not end");
            ++i;
            rows.push_back(std::move(row));
        } else {
            // Everything outside strings and comments, such as the declaration, commas and braces,
            // is skipped.
            ++i;
        }
    }
    if (rows.empty()) throw Exception("XPM picture: no rows");
    return rows;
}

namespace {

[[noreturn]] void Fail(const std::string& what) { throw Exception("XPM picture: " + what); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A colour value as ARGB. Only names that mean the same colour to X11 and to
// the web's table are known: "green" or "gray", for one, differ between them,
// and a picture must not change colour with the reader that decodes it.
std::uint32_t ParseColour(std::string_view value, const std::string& where) {
    const std::string name = Lower(value);
    if (name == "none") return 0;
    if (!name.empty() && name[0] == '#') {
        const std::string_view hex = std::string_view(name).substr(1);
        std::uint32_t rgb = 0;
        for (char c : hex) {
            // The digits are checked before the length, so "#12G" reports a bad digit rather than
            // a bad form.
            if (HexDigit(c) < 0) Fail(where + ": \"" + std::string(value) + "\" is not a hexadecimal colour");
        }
        if (hex.size() == 3) {
            // Multiplying by 17 doubles each short digit: "#f80" gives 0xFF, 0x88 and 0x00, so rgb
            // 0xFF8800.
            for (char c : hex) rgb = (rgb << 8) | static_cast<std::uint32_t>(HexDigit(c) * 17);
        } else if (hex.size() == 6) {
            for (char c : hex) rgb = (rgb << 4) | static_cast<std::uint32_t>(HexDigit(c));
        } else {
            Fail(where + ": \"" + std::string(value) + "\" is not #RGB or #RRGGBB");
        }
        return 0xFF000000u | rgb;
    }
    static const struct {
        const char* name;
        std::uint32_t rgb;
    } kNames[] = {{"black", 0x000000}, {"white", 0xFFFFFF},   {"red", 0xFF0000},   {"blue", 0x0000FF},
                  {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"yellow", 0xFFFF00}};
    for (const auto& known : kNames)
        if (name == known.name) return 0xFF000000u | known.rgb;
    Fail(where + ": unknown colour \"" + std::string(value) + "\"");
}

// The value of a colour line's "c" (colour display) entry: the words after
// the key up to the next key, so that multi-word names stay whole.
std::string ColourEntry(std::string_view rest, const std::string& where) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') ++i;
        if (i > start) words.emplace_back(rest.substr(start, i - start));
    }
    // Words after "c" are gathered up to the next key, so "c light blue m white" yields "light
    // blue". The first "c" word found is used.
    auto isKey = [](const std::string& w) { return w == "c" || w == "m" || w == "s" || w == "g" || w == "g4"; };
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words[k] != "c") continue;
        std::string value;
        for (std::size_t v = k + 1; v < words.size() && !isKey(words[v]); ++v)
            value += (value.empty() ? "" : " ") + words[v];
        if (value.empty()) Fail(where + ": the \"c\" entry has no value");
        return value;
    }
    Fail(where + ": no \"c\" colour entry");
}

} // namespace

XpmPicture DecodeXpm(std::string_view text) {
    const std::vector<std::string> rows = XpmRows(text);
    long width = 0, height = 0, colours = 0, perPixel = 0;
    {
        const char* p = rows[0].c_str();
        char* end = nullptr;
        long* fields[] = {&width, &height, &colours, &perPixel};
        // strtol skips leading blanks and goes on from where the previous number ended; any text
        // after the fourth number is ignored.
        for (long* field : fields) {
            *field = std::strtol(p, &end, 10);
            if (end == p || *field <= 0)
                Fail("header \"" + rows[0] + "\" is not \"width height colours characters-per-pixel\"");
            p = end;
        }
    }
    // A limit of 256 colours keeps each palette position n within 0..255 for the uint8_t pixel
    // indices.
    if (colours > 256) Fail(std::to_string(colours) + " colours; at most 256 are supported");
    if (perPixel > 4 || width > 4096 || height > 4096) Fail("header \"" + rows[0] + "\" is out of range");
    const std::size_t cpp = static_cast<std::size_t>(perPixel);
    // This is checked before the pixel-row count, so the subtraction in that message cannot wrap.
    if (rows.size() < static_cast<std::size_t>(1 + colours))
        Fail(std::to_string(rows.size() - 1) + " colour rows, the header says " + std::to_string(colours));
    if (rows.size() != static_cast<std::size_t>(1 + colours + height))
        Fail(std::to_string(rows.size() - 1 - static_cast<std::size_t>(colours)) + " pixel rows, the header says " +
             std::to_string(height));

    XpmPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // std::less<> lets find look up a string_view slice of a row without building a string.
    std::map<std::string, std::uint8_t, std::less<>> index;
    for (long n = 0; n < colours; ++n) {
        const std::string& row = rows[1 + static_cast<std::size_t>(n)];
        const std::string where = "colour " + std::to_string(n + 1);
        if (row.size() < cpp) Fail(where + " \"" + row + "\" is shorter than its pixel characters");
        const std::string key = row.substr(0, cpp);
        if (!index.emplace(key, static_cast<std::uint8_t>(n)).second)
            Fail(where + ": pixel characters \"" + key + "\" listed twice");
        picture.palette.push_back(ParseColour(ColourEntry(std::string_view(row).substr(cpp), where), where));
    }
    // Both sides are at most 4096, so width * height stays within 16777216 and fits a long.
    picture.pixels.reserve(static_cast<std::size_t>(width * height));
    for (long y = 0; y < height; ++y) {
        const std::string_view row = rows[1 + static_cast<std::size_t>(colours + y)];
        const std::string where = "pixel row " + std::to_string(y + 1);
        // Example: width 3 with 2 characters per pixel needs rows of exactly 6 characters, read as
        // keys at 0, 2 and 4.
        if (row.size() != static_cast<std::size_t>(width) * cpp)
            Fail(where + " is " + std::to_string(row.size()) + " characters long, not " +
                 std::to_string(static_cast<std::size_t>(width) * cpp));
        for (std::size_t x = 0; x < row.size(); x += cpp) {
            auto it = index.find(row.substr(x, cpp));
            if (it == index.end()) Fail(where + ": pixel \"" + std::string(row.substr(x, cpp)) + "\" has no colour");
            picture.pixels.push_back(it->second);
        }
    }
    return picture;
}

} // namespace vcl
