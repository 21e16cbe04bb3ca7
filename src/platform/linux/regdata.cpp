/*
 * Reads and writes registry export value lines. ParseData turns the text after "=" into a type and
 * raw bytes, or reports a delete or malformed data. FormatValueLine and FormatKeyLine write lines
 * back in the same syntax: quoted strings, dword: with eight hex digits, or hex byte lists wrapped
 * near 76 columns.
 */
#include "platform/linux/regdata.h"

#include "platform/linux/names.h"
#include "platform/linux/regscan.h"

namespace lnx::reg {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 folds 'A' to 'F' onto 'a' to 'f'.
    c = static_cast<char>(c | 0x20);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only s is folded, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (static_cast<char>(s[i] | 0x20) != prefix[i]) return false;
    return true;
}

bool OnlyBlanks(std::string_view s) {
    for (char c : s)
        if (!IsBlank(c)) return false;
    return true;
}

// 1 to `maxDigits` hex digits at s[pos]; advances pos. What follows is the
// caller's to check.
bool ReadHexNumber(std::string_view s, std::size_t& pos, std::size_t maxDigits, DWORD& value) {
    std::size_t start = pos;
    value = 0;
    // Stops after maxDigits. "dword:123456789" reads 12345678 and leaves "9", which ParseData
    // rejects as not blank.
    while (pos < s.size() && pos - start < maxDigits && HexDigit(s[pos]) >= 0)
        value = (value << 4) | static_cast<DWORD>(HexDigit(s[pos++]));
    return pos > start;
}

// Comma-separated bytes of one or two hex digits, blanks around each; a
// trailing comma is allowed, an empty item is not.
bool ReadByteList(std::string_view s, std::string& out) {
    out.clear();
    std::size_t pos = 0;
    auto skip = [&] {
        while (pos < s.size() && IsBlank(s[pos])) ++pos;
    };
    skip();
    // A trailing comma ends with pos at the end after skip, which still succeeds. ",," fails
    // because the empty item has no digit.
    while (pos < s.size()) {
        DWORD b = 0;
        // At most two digits per byte. In "100", "10" is read and the next '0' is not a comma, so
        // the list fails.
        if (!ReadHexNumber(s, pos, 2, b)) return false;
        out += static_cast<char>(b);
        skip();
        if (pos == s.size()) break;
        if (s[pos] != ',') return false;
        ++pos;
        skip();
    }
    return true;
}

// Strings holding control bytes cannot go in a quoted line and fall back to hex form.
bool QuotableText(std::string_view bytes) {
    for (char c : bytes) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

// Only backslash and double quote get a backslash before them.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

const char kHex[] = "0123456789abcdef";

// Drops leading zeros except within the last minDigits digits. HexNumber(0x1A, 8) gives "0000001a"
// and HexNumber(0, 1) gives "0".
std::string HexNumber(DWORD v, int minDigits) {
    std::string out;
    for (int shift = 28; shift >= 0; shift -= 4) {
        auto d = (v >> shift) & 0xF;
        if (!out.empty() || d != 0 || shift < minDigits * 4) out += kHex[d];
    }
    return out;
}

} // namespace

DataResult ParseData(std::string_view data, ValueData& out) {
    out.bytes.clear();
    std::size_t pos = 0;
    if (!data.empty() && data[0] == '"') {
        std::size_t used = ReadQuoted(data, out.bytes);
        // A zero count from ReadQuoted counts as failure. Only blanks may follow the closing
        // quote.
        if (used == 0 || !OnlyBlanks(data.substr(used))) return DataResult::Bad;
        out.type = REG_SZ;
        return DataResult::Set;
    }
    // A lone "-", blanks allowed after, deletes the value.
    if (data.size() >= 1 && data[0] == '-' && OnlyBlanks(data.substr(1))) return DataResult::Delete;
    if (StartsWithNoCase(data, "dword:")) {
        pos = 6;
        DWORD v = 0;
        if (!ReadHexNumber(data, pos, 8, v) || !OnlyBlanks(data.substr(pos))) return DataResult::Bad;
        // Stored least significant byte first: dword:00000102 gives bytes 02 01 00 00.
        for (int i = 0; i < 4; ++i) out.bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        out.type = REG_DWORD;
        return DataResult::Set;
    }
    if (StartsWithNoCase(data, "hex:")) {
        out.type = REG_BINARY;
        return ReadByteList(data.substr(4), out.bytes) ? DataResult::Set : DataResult::Bad;
    }
    if (StartsWithNoCase(data, "hex(")) {
        pos = 4;
        DWORD type = 0;
        // The type inside hex( ) is hex and must be followed at once by "):". hex(7): gives type
        // 7.
        if (!ReadHexNumber(data, pos, 8, type) || data.substr(pos, 2) != "):") return DataResult::Bad;
        out.type = type;
        return ReadByteList(data.substr(pos + 2), out.bytes) ? DataResult::Set : DataResult::Bad;
    }
    return DataResult::Bad;
}

std::string FormatValueLine(std::string_view name, DWORD type, std::string_view bytes, std::string_view lineEnd) {
    std::string line = name.empty() ? std::string("@") : Quote(name);
    line += '=';
    // A REG_SZ with control bytes, or a REG_DWORD not exactly four bytes long, falls through to
    // the hex(n): form.
    if (type == REG_SZ && QuotableText(bytes)) return line + Quote(bytes);
    if (type == REG_DWORD && bytes.size() == 4) {
        DWORD v = 0;
        // Rebuilds the value from the little-endian bytes, the reverse of ParseData.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        return line + "dword:" + HexNumber(v, 8);
    }
    line += type == REG_BINARY ? std::string("hex:") : "hex(" + HexNumber(type, 1) + "):";

    // Wrap the way regedit does, so a person can still read long lists.
    constexpr std::size_t kWidth = 76;
    std::size_t column = line.size();
    line.reserve(line.size() + bytes.size() * 3 + bytes.size() / 20 * (3 + lineEnd.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A byte that would pass 76 columns starts a new line: a backslash, lineEnd, and a
        // two-space indent that resets column to 2. The first byte never wraps.
        if (i > 0 && column + 3 > kWidth) {
            line += '\\';
            line.append(lineEnd).append("  ");
            column = 2;
        }
        auto b = static_cast<unsigned char>(bytes[i]);
        line += kHex[b >> 4];
        line += kHex[b & 0xF];
        column += 2;
        if (i + 1 < bytes.size()) {
            line += ',';
            ++column;
        }
    }
    return line;
}

// The path goes between brackets as given, with no escaping.
std::string FormatKeyLine(std::string_view path) {
    std::string line = "[";
    line.append(path);
    line += ']';
    return line;
}

} // namespace lnx::reg
