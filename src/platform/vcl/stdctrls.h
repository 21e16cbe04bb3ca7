#pragma once
// Labels, push buttons, check boxes, radio buttons, edit boxes, memos and
// combo boxes.
#include "platform/vcl/controls.h"

namespace vcl {

enum class TAlignment { LeftJustify, RightJustify, Center };

class TLabel : public TControl {
public:
    using TControl::TControl;
    bool AutoSize = true;
    bool Transparent = false;
    TAlignment Alignment = TAlignment::LeftJustify;
};

class TButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    TModalResult ModalResult = mrNone;
    bool Default = false;
    bool Cancel = false;
    void Click() override;
};

enum class TCheckBoxState { Unchecked, Checked, Grayed };

class TCheckBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool Checked() const { return state_ == TCheckBoxState::Checked; }
    void SetChecked(bool v);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState v);
    // A click toggles the box, then fires OnClick, as a changed state does.
    void Click() override;

private:
    TCheckBoxState state_ = TCheckBoxState::Unchecked;
};

// A one-line text field: an edit box, or the field of a combo box. OnChange
// fires on every change of the text, whether a person typed it or code set it;
// setting the text it already has fires nothing. With AutoSelect the field
// selects its whole text when it takes the focus any way but by a click, so
// that what a person types next replaces it.
class TTextField : public TWinControl {
public:
    using TWinControl::TWinControl;
    const std::string& Text() const { return text_; }
    // Leaves the caret after the text.
    void SetText(const std::string& text);
    bool AutoSelect = true;
    TNotifyEvent OnChange;

    // The selection, in bytes of the text; an empty one is where the caret stands.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    std::string SelText() const;
    void SetSel(int start, int length);
    void SelectAll();
    // Replaces the selection with the text and leaves the caret after it, as typing does.
    void SetSelText(const std::string& text);
    // Counts the selections code made: a peer applies each of them once and
    // otherwise leaves the caret where the person put it.
    unsigned SelectionSerial() const { return selSerial_; }

    // A person's input, as reported by a peer.
    void TextEdited(const std::string& text) { SetText(text); }
    void SelectionEdited(int start, int length);

    void Enter(TFocusCause cause) override;

protected:
    // Whether there is a field to type in (a drop-down list has none).
    virtual bool Editable() const { return true; }

private:
    void Select(int start, int length);
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    unsigned selSerial_ = 0;
};

class TEdit : public TTextField {
public:
    using TTextField::TTextField;
    int MaxLength = 0; // 0: no limit
    bool ReadOnly = false;
};

// A radio button: the radio buttons with the same parent form one group.
// Becoming checked, by a click or by code, clears the others and fires
// OnClick; becoming unchecked fires nothing and changes no other button.
// Clicking the button that is already checked does nothing.
class TRadioButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    void Click() override;

private:
    bool checked_ = false;
};

// A multi-line edit box. Its lines end in "\n" in Text().
class TMemo : public TWinControl {
public:
    using TWinControl::TWinControl;
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Text() const;
    void SetText(const std::string& text);
    void SetLines(std::vector<std::string> lines);
    bool ReadOnly = false;
    bool WordWrap = true;
    TNotifyEvent OnChange;

    // The text a person left in the memo, as reported by a peer.
    void TextEdited(const std::string& text) { SetText(text); }

private:
    std::vector<std::string> lines_;
};

enum class TComboBoxStyle { DropDown, DropDownList, Simple };

// A combo box: an edit field with a drop-down list of items. Its field is a
// text field as above; picking an item puts the item's text in the field
// (OnChange when that changed it) and then fires OnClick.
class TComboBox : public TTextField {
public:
    using TTextField::TTextField;
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    // The index of the item equal to the text, or -1.
    int ItemIndex() const;
    TComboBoxStyle Style = TComboBoxStyle::DropDown;
    int ItemHeight = 13;
    int DropDownCount = 8;

    // A person's input, as reported by a peer.
    void ItemPicked(int index);

protected:
    bool Editable() const override { return Style != TComboBoxStyle::DropDownList; }

private:
    std::vector<std::string> items_;
};

} // namespace vcl
