#pragma once
// Rich-text boxes, kept to what plain text needs: the whole text, its lines,
// the box's own font, and a person's edits.
#include <string>
#include <vector>

#include "platform/vcl/controls.h"

namespace vcl {

class TRichEdit;

// The box's lines. A line end ("\r\n", "\n" or "\r") ends a line; the empty
// rest after the last line end is no line of its own, so "a\n" is one line.
class TRichEditLines {
public:
    explicit TRichEditLines(TRichEdit& edit) : edit_(edit) {}
    int Count() const;
    std::string operator[](int index) const;
    std::vector<std::string> Strings() const;
    // Appends the text as a line: after the last line end, followed by one;
    // when the text does not end in a line end, one goes before it instead.
    void Add(const std::string& text);

private:
    TRichEdit& edit_;
};

class TRichEdit : public TWinControl {
public:
    explicit TRichEdit(TComponent* owner) : TWinControl(owner), lines_(*this) {}

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    TRichEditLines& Lines() { return lines_; }
    const TRichEditLines& Lines() const { return lines_; }
    bool ReadOnly = false;
    TNotifyEvent OnChange;

    // The text a person left in the box, as reported by a peer; refused while read-only.
    bool TextEdited(const std::string& text);

private:
    std::string text_;
    TRichEditLines lines_;
};

} // namespace vcl
