#pragma once
// Turns the bytes of a registry file into 8-bit text, deciding first whether
// they are a registry file at all, and text back into bytes the way the file
// had them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/names.h"

namespace lnx::reg {

enum class FileKind {
    Empty,      // zero bytes: holds no keys, and a write may fill it
    Registry,   // a header line, decoded text in `text`
    NotRegistry // anything else; must never be overwritten
};

struct DecodedFile {
    FileKind kind = FileKind::Empty;
    std::string text;
    std::string bom;    // the byte-order mark the text came after, to be kept on write
    bool utf16 = false; // the bytes were UTF-16LE, and a write keeps them so
};

// Files starting with FF FE are UTF-16LE and come back as UTF-8; a UTF-8
// byte-order mark (some editors save one) is set aside in `bom`, and a file
// holding nothing else is empty; other files are taken as they are.
DecodedFile DecodeFile(std::string bytes);

// `text` as the bytes of a file decoded as `like`: its byte-order mark, and
// UTF-16LE for a UTF-16LE file. Nothing when the text is not UTF-8 and so
// has no UTF-16 form.
std::optional<std::string> EncodeFile(const DecodedFile& like, std::string_view text);

// The first line, after leading blanks, is exactly one of the two headers.
bool HasHeader(std::string_view text);

} // namespace lnx::reg
