/*
 * Reads and edits one key's values in registry-file text by replaying the Scanner's entries in
 * order. KeyWalk is stepped on each entry and tracks three things: whether the key exists at that
 * point, whether the current section is the key's own, and whether that entry just deleted it.
 * KeyExists, ReadKey and WithValue each make one scan through it. Edits rebuild the text from
 * slices of the original around one inserted or replaced line. LineEndOf makes added lines end
 * like the file's first line, and AppendSection is used when the key has no section to join.
 */
#include "platform/linux/regdoc.h"

#include "platform/linux/names.h"
#include "platform/linux/regnames.h"
#include "platform/linux/regscan.h"

namespace lnx::reg {
namespace {

// Follows one key through the file: whether it exists so far and whether the
// current section is its own.
struct KeyWalk {
    std::string_view key;
    // Starts true for a root path; the delete branch below also keeps it true for a root.
    bool exists;
    bool inSection = false;
    // Holds for the entry just stepped only, so a caller must check it after each Step.
    bool deletedHere = false;

    explicit KeyWalk(std::string_view k) : key(k), exists(IsRootPath(k)) {}

    void Step(const Entry& e) {
        deletedHere = false;
        switch (e.kind) {
        case EntryKind::KeyOpen:
            // Only the exact key's section owns values, yet opening a subkey still brings the key
            // into existence. For key ROOT\A, a section for ROOT\A\B sets exists but leaves
            // inSection false.
            inSection = NamesEqual(e.path, key);
            if (PathWithin(e.path, key)) exists = true;
            break;
        case EntryKind::KeyDelete:
            inSection = false;
            // Deleting the key or any ancestor removes it. For key ROOT\A, deleting ROOT removes
            // it, but deleting ROOT\A\B does not.
            if (PathWithin(key, e.path)) {
                exists = IsRootPath(key);
                deletedHere = true;
            }
            break;
        case EntryKind::BadKey:
            // A garbled key header ends the current section, so the lines under it are not taken
            // as this key's values.
            inSection = false;
            break;
        default:
            break;
        }
    }

    bool OwnValue(const Entry& e) const {
        // Garbled value lines count as the key's own, so they can shadow an earlier line and be
        // replaced.
        return inSection && (e.kind == EntryKind::Value || e.kind == EntryKind::BadValue);
    }
};

bool EndsLine(std::string_view text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

// New lines end as the header line does, so that a file written on Windows
// keeps CRLF throughout; LF for a new file or a lone header line.
std::string_view LineEndOf(std::string_view text) {
    // Only the first line end in the text decides; a CR not followed by LF gives a lone CR.
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos || text[end] == '\n') return "\n";
    return text.substr(end + 1, 1) == "\n" ? "\r\n" : "\r";
}

std::string AppendSection(std::string_view text, std::string_view path, const std::string* line) {
    const std::string_view eol = LineEndOf(text);
    // An empty file gets a header first, with the LF that LineEndOf gave it. Empty text and no
    // value give REGEDIT4, LF, LF, the key line, LF.
    std::string out = text.empty() ? std::string("REGEDIT4").append(eol) : std::string(text);
    // A last line without an ending gets one, so the separator line added next is really blank.
    if (!EndsLine(out)) out += eol;
    out += eol;
    out += FormatKeyLine(path);
    out += eol;
    if (line) {
        out += *line;
        out += eol;
    }
    return out;
}

} // namespace

bool KeyExists(std::string_view text, std::string_view path) {
    KeyWalk walk(path);
    Scanner scanner(text);
    Entry e;
    while (scanner.Next(e)) walk.Step(e);
    return walk.exists;
}

KeyValues ReadKey(std::string_view text, std::string_view path) {
    KeyWalk walk(path);
    Scanner scanner(text);
    Entry e;
    KeyValues key;
    while (scanner.Next(e)) {
        walk.Step(e);
        // A deletion of the key or an ancestor discards everything read so far; sections after it
        // start afresh.
        if (walk.deletedHere) key.values.clear();
        if (walk.OwnValue(e)) {
            // Names are folded, so a later line spelling the name in other case overwrites the
            // same entry, and the last line read wins.
            KeyValues::Value& v = key.values[Folded(e.name)];
            // A deletion line parses as Delete and is stored as NoValue, so it hides an earlier
            // Found.
            DataResult r = e.kind == EntryKind::Value ? ParseData(e.data, v.data) : DataResult::Bad;
            v.lookup = r == DataResult::Set      ? Lookup::Found
                       : r == DataResult::Delete ? Lookup::NoValue
                                                 : Lookup::Unreadable;
        }
    }
    key.exists = walk.exists;
    return key;
}

Lookup KeyValues::Find(std::string_view name, ValueData& out) const {
    // Checked first so that a missing key is told apart from a missing value.
    if (!exists) return Lookup::NoKey;
    auto it = values.find(Folded(name));
    if (it == values.end()) return Lookup::NoValue;
    if (it->second.lookup == Lookup::Found) out = it->second.data;
    return it->second.lookup;
}

std::optional<std::string> WithKey(std::string_view text, std::string_view path) {
    if (KeyExists(text, path)) return std::nullopt;
    return AppendSection(text, path, nullptr);
}

std::optional<std::string> WithValue(std::string_view text, std::string_view path, std::string_view name, DWORD type,
                                     std::string_view bytes) {
    KeyWalk walk(path);
    Scanner scanner(text);
    Entry e;
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t sectionEnd = kNone; // where a new line joins the key's last section
    std::optional<Entry> last;      // the line that last set, deleted or garbled the value
    bool unchanged = false;         // that line already holds the new data
    ValueData seen;
    while (scanner.Next(e)) {
        walk.Step(e);
        // Lines before a deletion of the key no longer count on import, so neither the insertion
        // point nor the line to replace may point into them.
        if (walk.deletedHere) {
            sectionEnd = kNone;
            last.reset();
        }
        // A fresh section of the key moves the insertion point to just after its header line,
        // leaving any earlier section behind.
        if (e.kind == EntryKind::KeyOpen && walk.inSection) sectionEnd = e.end;
        if (walk.OwnValue(e)) {
            // Each of the key's own lines moves the insertion point past itself.
            sectionEnd = e.end;
            if (NamesEqual(e.name, name)) {
                last = e;
                // Recomputed on every matching line, so it always describes the line held in last.
                unchanged = e.kind == EntryKind::Value && ParseData(e.data, seen) == DataResult::Set &&
                            seen.type == type && seen.bytes == bytes;
            }
        }
    }
    // The key is absent at the end of the text, for example deleted after its last section, so
    // there is no edit.
    if (!walk.exists) return std::nullopt;

    if (last && unchanged) return std::string(text); // keep the person's spelling of the line
    const std::string_view eol = LineEndOf(text);
    if (last) {
        // Reuses the old line's name, so the file's spelling and case of it survive.
        std::string line = FormatValueLine(last->name, type, bytes, eol);
        std::string out;
        out.reserve(text.size() + line.size());
        // Keeps everything before the old line and everything from its content end onward, so the
        // old line's own ending stays.
        out.append(text.substr(0, last->begin)).append(line).append(text.substr(last->contentEnd));
        return out;
    }
    std::string line = FormatValueLine(name, type, bytes, eol);
    // The key exists but has no section of its own, as when it is a root or only a subkey's
    // section brought it into existence.
    if (sectionEnd == kNone) return AppendSection(text, path, &line);
    std::string out;
    out.reserve(text.size() + line.size() + 2 * eol.size());
    out.append(text.substr(0, sectionEnd));
    // When the section's last line is also the file's last and has no ending, one is added so the
    // new line starts a line of its own.
    if (!EndsLine(out)) out += eol;
    out.append(line).append(eol).append(text.substr(sectionEnd));
    return out;
}

} // namespace lnx::reg
