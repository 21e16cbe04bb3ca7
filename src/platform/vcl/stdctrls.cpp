/*
 * Gives the standard controls their state rules. Each setter returns early on an unchanged value.
 * Otherwise it stores the value, calls Changed so a peer redraws, and fires OnChange or OnClick
 * where the control has one. A person's input reported by a peer goes through the same setters,
 * except a selection, which is only clamped and stored.
 */
#include "platform/vcl/stdctrls.h"

#include <algorithm>

#include "platform/vcl/forms.h"
#include "platform/vcl/runtime.h"

namespace vcl {

void TButton::Click() {
    // A button with a modal result closes its modal form with it, before OnClick.
    if (ModalResult != mrNone)
        if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
    // Comes after the modal result is set, so OnClick handlers already see it; without a parent
    // form only the click runs.
    TControl::Click();
}

void TCheckBox::SetChecked(bool v) {
    TCheckBoxState next = v ? TCheckBoxState::Checked : TCheckBoxState::Unchecked;
    if (next == state_) return;
    state_ = next;
    Changed();
    TControl::Click();
}

// From Grayed, Checked() is false, so a click checks the box. SetState reaches Grayed without any
// click.
void TCheckBox::Click() { SetChecked(!Checked()); }

void TCheckBox::SetState(TCheckBoxState v) {
    if (v == state_) return;
    state_ = v;
    Changed();
}

} // namespace vcl

namespace vcl {

void TTextField::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Moving the caret to the end and emptying the selection keeps selStart_ within the new text,
    // which SelText relies on.
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
    Changed();
    if (OnChange) OnChange(this);
}

std::string TTextField::SelText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TTextField::Select(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    // Example: on "hello", Select(3, 10) gives start 3 and length 2, and Select(-1, 2) gives start
    // 0 and length 2.
    selLength_ = std::clamp(length, 0, size - selStart_);
}

void TTextField::SetSel(int start, int length) {
    Select(start, length);
    // Only selections made by code bump the serial. SelectionEdited stores the person's own
    // selection without it, so the peer does not apply it again.
    ++selSerial_;
    Changed();
}

void TTextField::SelectAll() { SetSel(0, static_cast<int>(text_.size())); }

void TTextField::SetSelText(const std::string& text) {
    const auto start = static_cast<std::size_t>(selStart_);
    std::string next = text_;
    next.replace(start, static_cast<std::size_t>(selLength_), text);
    // If the new text equals the old one, SetText does nothing, but the caret still moves.
    // Example: "hello" with "ell" selected and "X" typed becomes "hXo" with the caret at 2.
    SetText(next);
    SetSel(static_cast<int>(start + text.size()), 0);
}

void TTextField::SelectionEdited(int start, int length) { Select(start, length); }

void TTextField::Enter(TFocusCause cause) {
    if (AutoSelect && Editable() && cause != TFocusCause::Mouse) SelectAll();
}

void TComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    Changed();
}

int TComboBox::ItemIndex() const {
    // With duplicate items, the first equal one gives the index.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == Text()) return static_cast<int>(i);
    return -1;
}

void TComboBox::ItemPicked(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
    SetText(items_[static_cast<std::size_t>(index)]);
    TControl::Click();
}

} // namespace vcl

namespace vcl {

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed();
    if (!v) return;
    // The clearing calls SetChecked(false), which returns before reaching here, so it never
    // recurses.
    if (TWinControl* parent = Parent())
        for (TControl* sibling : parent->Controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) radio->SetChecked(false);
    TControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

std::string TMemo::Text() const {
    std::string out;
    for (const std::string& line : lines_) out.append(line).append("\n");
    return out;
}

void TMemo::SetText(const std::string& text) {
    // Text() ends every line in "\n", so setting "a" over the line ["a"] still counts as a change.
    if (text == Text()) return;
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Lines are cut at '\n' and a trailing '\r' is dropped. The empty rest after the last '\n'
        // is no line, so "a\n\n" gives ["a", ""] and "" gives none.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
    Changed();
    if (OnChange) OnChange(this);
}

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Changed();
}

} // namespace vcl
