/*
 * Splits an open dialog's filter into entries and shows the dialog while the program's other
 * windows are blocked.
 */
#include "platform/vcl/dialogs.h"

#include "platform/vcl/application.h"
#include "platform/vcl/windowsystem.h"

namespace vcl {

namespace {
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(sep, start);
        // Empty pieces are kept: "a||b" gives "a", "", "b", and an empty text gives one empty
        // piece.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}
} // namespace

std::vector<TOpenDialog::FilterEntry> TOpenDialog::FilterEntries() const {
    std::vector<FilterEntry> entries;
    if (Filter.empty()) return entries;
    std::vector<std::string> parts = Split(Filter, '|');
    // A description without a pattern after it is no entry.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back({parts[i], Split(parts[i + 1], ';')});
    return entries;
}

bool TOpenDialog::Execute() {
    std::optional<std::string> chosen;
    {
        // The block ends when this scope closes, before FileName is written.
        const TWindowBlock others(nullptr);
        chosen = GetWindowSystem().ExecuteOpenDialog(*this);
    }
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

} // namespace vcl
