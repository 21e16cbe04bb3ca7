/*
 * Converts registry-file bytes to text and back. DecodeFile strips a UTF-8 byte-order mark, turns
 * files starting FF FE from UTF-16LE into UTF-8 through Utf16ToUtf8 and AppendUtf8, and keeps the
 * text only when HasHeader accepts its first line; the marks it stripped are recorded in the
 * result. EncodeFile uses that result as a template. It puts the recorded marks back in front and,
 * for a UTF-16LE original, re-encodes through Utf8ToUtf16Le and AppendUtf16Le, which refuse any
 * UTF-8 a UTF-16 file could not hold.
 */
#include "platform/linux/regdecode.h"

#include <cstdint>
#include <optional>

#include "platform/linux/names.h"

namespace lnx::reg {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// Encodes one code point as 1 to 4 bytes. For example, U+00E9 is below 0x800, so it becomes
// 0xC0|(0xE9>>6) = C3 and 0x80|(0xE9&0x3F) = A9. The only caller passes values up to U+10FFFF, so
// the four-byte lead stays valid.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE after the byte-order mark; nothing for an odd length or a lone
// surrogate, since such a file cannot be what regedit wrote.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
    // An odd byte count leaves half a unit, so the whole file is refused.
    if (bytes.size() % 2 != 0) return std::nullopt;
    // Reads the unit at byte i with its low byte first.
    auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        // A low surrogate is only valid right after a high one, which consumes it below; seen
        // here, it stands alone.
        if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
        if (u >= 0xD800 && u <= 0xDBFF) {
            // The high surrogate needs two more bytes for its partner; at the end of the input it
            // is unpaired.
            if (i + 3 >= bytes.size()) return std::nullopt;
            std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            // Skips the low unit; the loop's own step then moves past the pair.
            i += 2;
        }
        AppendUtf8(out, u);
    }
    return out;
}

void AppendUtf16Le(std::string& out, std::uint32_t cp) {
    auto unit = [&](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    // Surrogates and values above U+10FFFF were refused by the caller, so one unit or one pair
    // covers every input. Example: U+1F600 becomes D83D then DE00, each with its low byte first.
    if (cp < 0x10000) {
        unit(cp);
    } else {
        unit(0xD800 + ((cp - 0x10000) >> 10));
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
}

// Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF,
// since those have no UTF-16 form to go back to.
std::optional<std::string> Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets the sequence length. C0 and C1 could only start overlong forms, F5
        // and up would pass U+10FFFF, and 80 to BF are continuation bytes, so all of these get 0.
        std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
        // Refuses a bad lead byte and a sequence cut off by the end of the text.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Gives the smallest code point each length may carry. E0 80 80 decodes to 0, which is
        // below 0x800, so it is rejected as overlong.
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        AppendUtf16Le(out, cp);
        i += length;
    }
    return out;
}

} // namespace

// Spaces and tabs are skipped but blank lines are not, and the match is exact. Trailing blanks or
// other case therefore fail, and empty or all-blank text is not a registry file.
bool HasHeader(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    std::size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return line == "REGEDIT4" || line == "Windows Registry Editor Version 5.00";
}

DecodedFile DecodeFile(std::string bytes) {
    DecodedFile out;
    // The mark is stripped before the empty test, so a file holding only this mark is Empty yet
    // keeps the mark for a later write.
    if (bytes.starts_with(kUtf8Bom)) {
        out.bom = kUtf8Bom;
        bytes.erase(0, kUtf8Bom.size());
    }
    if (bytes.empty()) return out;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // The FF FE mark is dropped before conversion and added to bom below, after any UTF-8 mark
        // already recorded there.
        auto text = Utf16ToUtf8(std::string_view(bytes).substr(2));
        if (!text) {
            out.kind = FileKind::NotRegistry;
            return out;
        }
        out.text = std::move(*text);
        out.bom += kUtf16LeBom;
        out.utf16 = true;
    } else {
        out.text = std::move(bytes);
    }
    out.kind = HasHeader(out.text) ? FileKind::Registry : FileKind::NotRegistry;
    // The text is dropped so that nothing of a foreign file can be edited and written back.
    if (out.kind == FileKind::NotRegistry) out.text.clear();
    return out;
}

std::optional<std::string> EncodeFile(const DecodedFile& like, std::string_view text) {
    if (!like.utf16) {
        std::string out;
        out.reserve(like.bom.size() + text.size());
        return out.append(like.bom).append(text);
    }
    auto units = Utf8ToUtf16Le(text);
    if (!units) return std::nullopt;
    // insert returns the changed string, which becomes the result; the mark bytes go in
    // unconverted ahead of the UTF-16 units.
    return units->insert(0, like.bom);
}

} // namespace lnx::reg
