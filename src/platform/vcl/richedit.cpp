/*
 * Keeps a rich-edit box's whole text as one string and gives a line view over it. Every line query
 * splits the current text again, so the lines always match the text, but each call costs a full
 * pass. Add writes through SetText, so appending a line fires OnChange like any other change.
 */
#include "platform/vcl/richedit.h"

#include "platform/vcl/runtime.h"

namespace vcl {

namespace {

// The text cut at its line ends; the empty rest after the last one is dropped.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // characters seen since the last line end
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // "\r\n" counts as one line end. Skipping its '\n' here keeps "a\r\nb" at two lines
            // instead of three with an empty one between.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    // Only a tail that holds characters becomes a line, so "a\n" gives ["a"] while "\n" still
    // gives one empty line.
    if (open) lines.push_back(std::move(line));
    return lines;
}

bool EndsInLineEnd(const std::string& text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

} // namespace

int TRichEditLines::Count() const { return static_cast<int>(SplitLines(edit_.Text()).size()); }

std::string TRichEditLines::operator[](int index) const {
    std::vector<std::string> lines = SplitLines(edit_.Text());
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return lines[static_cast<std::size_t>(index)];
}

std::vector<std::string> TRichEditLines::Strings() const { return SplitLines(edit_.Text()); }

void TRichEditLines::Add(const std::string& text) {
    const std::string& current = edit_.Text();
    // Examples: "" with "x" becomes "x\n", "a\n" becomes "a\nx\n", and "a" becomes "a\nx", with no
    // line end after it.
    if (current.empty() || EndsInLineEnd(current))
        edit_.SetText(current + text + "\n");
    else
        edit_.SetText(current + "\n" + text);
}

void TRichEdit::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Changed();
    if (OnChange) OnChange(this);
}

bool TRichEdit::TextEdited(const std::string& text) {
    // A refused edit leaves the text untouched and fires no OnChange.
    if (ReadOnly) return false;
    SetText(text);
    return true;
}

} // namespace vcl
