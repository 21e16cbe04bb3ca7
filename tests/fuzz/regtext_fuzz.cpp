// Arbitrary bytes as a settings file: decoding, scanning and looking values
// up must never fail, and an edit must read back as written while every
// other value, and whether the key exists, stays as it was.
//
// The edit (which value, which type, which data) is chosen by the last two
// bytes of the input, so seed files need no special layout.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/regdata.h"
#include "platform/linux/regdecode.h"
#include "platform/linux/regdoc.h"
#include "platform/linux/regnames.h"

namespace {

using namespace win;
using namespace lnx::reg;

constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane";
constexpr std::string_view kOtherKey = "HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\Sub";

const std::string_view kNames[] = {"Browser", "browser", "V", "", "Email", "Na\"me\\", "\xe4\xf6", "W"};
const DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD, REG_NONE, 0x1234};
const std::string kData[] = {
    "", "x", "a\"b\\c", std::string("\0\n\r\x01", 4), "\xff\x80 \xe4", std::string(300, 'y'), "1234", "12345678"};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "regtext_fuzz: %s\n", what);
    std::abort();
}

struct Seen {
    Lookup lookup;
    ValueData value;
    bool operator==(const Seen& o) const {
        return lookup == o.lookup &&
               (lookup != Lookup::Found || (value.type == o.value.type && value.bytes == o.value.bytes));
    }
};

Seen Look(std::string_view text, std::string_view key, std::string_view name) {
    Seen s{};
    s.lookup = ReadKey(text, key).Find(name, s.value);
    return s;
}

void CheckEdit(std::string text, std::uint8_t a, std::uint8_t b) {
    const std::string_view name = kNames[a % std::size(kNames)];
    const DWORD type = kTypes[(a >> 3) % std::size(kTypes)];
    const std::string& data = kData[b % std::size(kData)];

    const bool existed = KeyExists(text, kKey);
    auto edited = WithValue(text, kKey, name, type, data);
    if (edited.has_value() != existed) Fail("an edit went through exactly when the key was missing, or not");
    if (!edited) {
        auto withKey = WithKey(text, kKey);
        if (!withKey || !KeyExists(*withKey, kKey)) Fail("adding a missing key did not make it exist");
        text = std::move(*withKey);
        edited = WithValue(text, kKey, name, type, data);
        if (!edited) Fail("no edit after the key was added");
    } else if (WithKey(text, kKey)) {
        Fail("an existing key was added again");
    }

    const Seen after = Look(*edited, kKey, name);
    if (after.lookup != Lookup::Found || after.value.type != type || after.value.bytes != data)
        Fail("the edited value does not read back as written");
    for (std::string_view other : kNames)
        if (!NamesEqual(other, name) && !(Look(text, kKey, other) == Look(*edited, kKey, other)))
            Fail("an edit changed another value");
    if (!(Look(text, kOtherKey, "V") == Look(*edited, kOtherKey, "V"))) Fail("an edit changed another key");
    if (KeyExists(text, kOtherKey) != KeyExists(*edited, kOtherKey)) Fail("an edit made another key appear or go");
    if (WithValue(*edited, kKey, name, type, data) != edited) Fail("writing the same data again changed the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(bytes), size);
    // The scanner must cope with anything, header or not.
    (void)KeyExists(raw, kKey);
    (void)Look(raw, kKey, "V");

    const DecodedFile file = DecodeFile(raw);
    if (file.kind == FileKind::NotRegistry) return 0;
    // Written back unchanged, a file is the bytes it was read from.
    const std::optional<std::string> again = EncodeFile(file, file.text);
    if (!again || *again != raw) Fail("a file did not encode back to its own bytes");
    const std::uint8_t a = size > 0 ? bytes[size - 1] : 0;
    const std::uint8_t b = size > 1 ? bytes[size - 2] : 0;
    CheckEdit(file.text, a, b);
    return 0;
}
