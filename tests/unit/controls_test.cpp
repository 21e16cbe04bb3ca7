// Model rules of the edit, combo box, tool bar and button classes: which
// changes fire events, what a form description sets, where aligned controls go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "support/formreader.h"

namespace {

// A window with one of each class, recording the events they fire.
class TControlsForm : public formreader::TReadForm {
public:
    // Filled in through Bind from the objects of the same names in the description; each stays
    // null until then.
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    // Each handler appends a tagged string here, so tests compare the whole sequence and catch
    // both a missing firing and an extra one.
    std::vector<std::string> events;

protected:
    // Ties each object name in the description to a field and each handler name used in an OnXxx
    // line to a member. Pressed serves both SpeedButton1 and BitBtn1.
    void Bind(formreader::FormBinding& b) override {
        b.Component("ToolBar1", ToolBar1);
        b.Component("SpeedButton1", SpeedButton1);
        b.Component("SpeedButton2", SpeedButton2);
        b.Component("Edit1", Edit1);
        b.Component("ComboBox1", ComboBox1);
        b.Component("BitBtn1", BitBtn1);
        b.Handler("EditChange", this, &TControlsForm::EditChange);
        b.Handler("ComboChange", this, &TControlsForm::ComboChange);
        b.Handler("ComboClick", this, &TControlsForm::ComboClick);
        b.Handler("Pressed", this, &TControlsForm::Pressed);
    }

private:
    // Reads Text() when the event fires, so the entry shows the text after the change, e.g.
    // "edit:by code".
    void EditChange(vcl::TObject*) { events.push_back("edit:" + Edit1->Text()); }
    void ComboChange(vcl::TObject*) { events.push_back("combo:" + ComboBox1->Text()); }
    void ComboClick(vcl::TObject*) { events.push_back("pick"); }
    // Casts the sender to TComponent to read its Name. The button test relies on the sender being
    // the clicked button itself.
    void Pressed(vcl::TObject* sender) { events.push_back("press:" + static_cast<vcl::TComponent*>(sender)->Name); }
};

// ShowHint = True on the window is what SpeedButton1 picks up through ToolBar1, while SpeedButton2
// sets its own False. The Hint values put a short hint before '|', and '&' in the captions marks
// an accelerator. The tool bar is given no position or size at all.
constexpr const char* kDescription = R"(object Probe: TControlsForm
  ClientWidth = 300
  ClientHeight = 100
  ShowHint = True
  object ToolBar1: TToolBar
    EdgeBorders = []
    Flat = True
    object SpeedButton1: TSpeedButton
      Left = 0
      Top = 2
      Width = 25
      Height = 22
      Hint = 'Close|Closes the window'
      Flat = True
      Glyph = 'close.xpm'
      NumGlyphs = 2
      Cursor = crHandPoint
      OnClick = Pressed
    end
    object SpeedButton2: TSpeedButton
      Left = 25
      Top = 2
      Width = 53
      Height = 22
      Caption = 'S&earch'
      ShowHint = False
      Hint = 'Search|'
    end
  end
  object Edit1: TEdit
    Left = 8
    Top = 40
    Width = 100
    Height = 21
    Text = 'start'
    OnChange = EditChange
  end
  object ComboBox1: TComboBox
    Left = 120
    Top = 40
    Width = 100
    Height = 21
    ItemHeight = 13
    Text = 'Type here!'
    Items.Strings = (
      'Cars'
      'Computers')
    OnChange = ComboChange
    OnClick = ComboClick
  end
  object BitBtn1: TBitBtn
    Left = 8
    Top = 70
    Width = 75
    Height = 25
    Caption = '&Search'
    Glyph = 'find.xpm'
    NumGlyphs = 2
    OnClick = Pressed
  end
end
)";

// Members are built in declaration order and destroyed in reverse, so the backend exists before
// the form and outlives it.
class ControlsTest : public ::testing::Test {
protected:
    vcl::headless::HeadlessBackend backend;
    TControlsForm form;
    // Each test gets a form freshly loaded from the same description.
    void SetUp() override { form.LoadFromDescription(kDescription); }
};

} // namespace

// AcceleratorOf returns the letter after '&': 'S' from '&Search' and 'e' from 'S&earch'. ItemIndex
// stays -1 because nothing has been picked, even though two items are listed. EdgeBorders = []
// reads as false.
TEST_F(ControlsTest, DescriptionSetsTextsItemsGlyphsAndHints) {
    EXPECT_EQ(form.Edit1->Text(), "start");
    EXPECT_EQ(form.ComboBox1->Text(), "Type here!");
    EXPECT_EQ(form.ComboBox1->Items(), (std::vector<std::string>{"Cars", "Computers"}));
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(form.BitBtn1->Glyph().Resource, "find.xpm");
    EXPECT_EQ(form.BitBtn1->Glyph().NumGlyphs, 2);
    EXPECT_EQ(vcl::AcceleratorOf(form.BitBtn1->Caption()), 'S');
    EXPECT_EQ(vcl::AcceleratorOf(form.SpeedButton2->Caption()), 'e');
    EXPECT_TRUE(form.SpeedButton1->Flat);
    EXPECT_EQ(form.SpeedButton1->Cursor(), vcl::TCursor::HandPoint);
    EXPECT_FALSE(form.ToolBar1->EdgeBorders);
    // Loading fires no change events.
    EXPECT_TRUE(form.events.empty());
}

// ShortHint is the part before '|', so 'Close|Closes the window' gives "Close" and 'Search|' gives
// "Search".
TEST_F(ControlsTest, HintsFollowTheWindowUnlessTheControlSaysOtherwise) {
    EXPECT_TRUE(form.SpeedButton1->ShowHint()); // through the tool bar, from the window
    EXPECT_EQ(form.SpeedButton1->ShortHint(), "Close");
    EXPECT_FALSE(form.SpeedButton2->ShowHint());
    EXPECT_EQ(form.SpeedButton2->ShortHint(), "Search");
}

// With no bounds in the description, the tool bar still sits at 0,0, spans the client width of 300
// at height 32, and follows the client width to 439 after a resize.
TEST_F(ControlsTest, ToolBarStretchesAlongTheTopAtItsDefaultHeight) {
    EXPECT_EQ(form.ToolBar1->Left(), 0);
    EXPECT_EQ(form.ToolBar1->Top(), 0);
    EXPECT_EQ(form.ToolBar1->Width(), 300);
    EXPECT_EQ(form.ToolBar1->Height(), 32);
    form.SetClientSize(439, 300);
    EXPECT_EQ(form.ToolBar1->Width(), 439);
    // Its buttons keep the places the description gives them.
    EXPECT_EQ(form.SpeedButton2->Left(), 25);
}

// Trace: "start" set by code equals the current text, so nothing fires. Code "by code" and typed
// "by code!" each fire, and the same typed text again does not. Code "" fires, typed "" does not.
// The last text, with quotes and a byte above 0x7f, fires and is kept unchanged.
TEST_F(ControlsTest, EditFiresOnChangeForEveryChangeOfItsTextAndNoOther) {
    struct Step {
        // Chooses TextEdited for true and SetText for false, so both paths are held to the same
        // rule.
        bool typed; // a person's input rather than code
        std::string text;
        bool fires;
    } steps[] = {
        {false, "start", false}, // the text it already has
        {false, "by code", true}, {true, "by code!", true}, {true, "by code!", false},
        {false, "", true},        {true, "", false},        {true, "a \"quoted\" path with \xE9", true},
    };
    // Built from the steps themselves, so each expected entry carries the text after that change.
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        if (s.typed)
            form.Edit1->TextEdited(s.text);
        else
            form.Edit1->SetText(s.text);
        if (s.fires) expected.push_back("edit:" + s.text);
        // Checked on every step, including those that fire nothing.
        EXPECT_EQ(form.Edit1->Text(), s.text);
    }
    EXPECT_EQ(form.events, expected);
}

// Trace: typed "Car" gives "combo:Car". Picking item 0 sets the text to "Cars", firing the change
// before "pick". A second pick of 0 leaves the text as it is, so only "pick". Indexes 2 and -1 are
// out of range and do nothing. SetText("Computers") fires once.
TEST_F(ControlsTest, ComboBoxPickPutsTheItemInTheFieldThenClicks) {
    form.ComboBox1->TextEdited("Car");
    form.ComboBox1->ItemPicked(0);
    form.ComboBox1->ItemPicked(0); // same text: only the click
    form.ComboBox1->ItemPicked(2); // no such item: nothing
    form.ComboBox1->ItemPicked(-1);
    form.ComboBox1->SetText("Computers");
    EXPECT_EQ(form.events, (std::vector<std::string>{"combo:Car", "combo:Cars", "pick", "pick", "combo:Computers"}));
    // Text set by code that equals an item selects that item: "Computers" is item 1.
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
    // Typed text never joins the list.
    form.ComboBox1->TextEdited("cheap cars");
    // The list still holds only the two items from the description.
    EXPECT_EQ(form.ComboBox1->Items().size(), 2u);
}

// AutoSelect: taking the focus by the keyboard, by the window's showing or by
// code selects the whole text, so that typing replaces it; a click leaves the
// caret where it landed. A drop-down list has no field to select in.
TEST_F(ControlsTest, TextFieldsSelectTheirTextWhenEnteredAnyWayButByAClick) {
    using vcl::TFocusCause;
    // Each case gives the focus cause, the AutoSelect setting and the combo style, plus whether
    // the edit and the combo are each expected to select all of their text.
    struct Case {
        const char* what;
        TFocusCause cause;
        bool autoSelect;
        vcl::TComboBoxStyle style;
        bool editSelects, comboSelects;
    } cases[] = {
        {"keyboard", TFocusCause::Keyboard, true, vcl::TComboBoxStyle::DropDown, true, true},
        {"showing or code", TFocusCause::Other, true, vcl::TComboBoxStyle::DropDown, true, true},
        {"click", TFocusCause::Mouse, true, vcl::TComboBoxStyle::DropDown, false, false},
        {"AutoSelect off", TFocusCause::Keyboard, false, vcl::TComboBoxStyle::DropDown, false, false},
        {"drop-down list", TFocusCause::Keyboard, true, vcl::TComboBoxStyle::DropDownList, true, false},
    };
    // The style applies only to the combo box; the edit is checked against every case as well.
    for (const Case& c : cases) {
        form.ComboBox1->Style = c.style;
        for (vcl::TTextField* field :
             {static_cast<vcl::TTextField*>(form.Edit1), static_cast<vcl::TTextField*>(form.ComboBox1)}) {
            // Only the combo box is affected by the style, hence the separate expectations for the
            // two fields.
            const bool selects = field == form.Edit1 ? c.editSelects : c.comboSelects;
            field->AutoSelect = c.autoSelect;
            // Puts the caret at 2 with an empty selection, so a field that does not select shows
            // SelStart 2 and an empty SelText.
            field->SelectionEdited(2, 0); // the person left the caret inside the text
            // Entered again while already active counts as well (Tab away to a button and back).
            for (int time = 0; time < 2; ++time) {
                // Entered twice in a row: the second time the field is already the active control
                // and must behave the same.
                form.FocusEntered(field, c.cause);
                EXPECT_EQ(form.ActiveControl(), field) << c.what;
                EXPECT_EQ(field->SelText(), selects ? field->Text() : "") << c.what << " " << field->Name;
                EXPECT_EQ(field->SelStart(), selects ? 0 : 2) << c.what << " " << field->Name;
                // Puts the caret back so the second entry starts from the same state as the first.
                field->SelectionEdited(2, 0);
            }
        }
    }
}

// SelectionSerial counts selections sent to the peer. Keyboard focus selects all of "Type here!"
// and sends that once, so the count rises by 1.
TEST_F(ControlsTest, TypingReplacesTheSelectionAndCodeSelectionsReachThePeerOnce) {
    vcl::TComboBox& box = *form.ComboBox1;
    const unsigned before = box.SelectionSerial();
    form.FocusEntered(&box, vcl::TFocusCause::Keyboard);
    EXPECT_EQ(box.SelectionSerial(), before + 1); // the peer selects the text too
    // The whole text is selected, so the new text replaces all of it. The caret ends after it at
    // 10, the length of "cheap cars", with nothing selected.
    box.SetSelText("cheap cars");
    EXPECT_EQ(box.Text(), "cheap cars");
    EXPECT_EQ((std::vector<int>{box.SelStart(), box.SelLength()}), (std::vector<int>{10, 0}));
    // A person's selection is the widget's already: nothing to send back.
    const unsigned typed = box.SelectionSerial();
    // In the 10-character "cheap cars", start 6 with length 99 is cut to 4, which selects "cars".
    // The serial does not change because the selection came from the widget.
    box.SelectionEdited(6, 99); // clamped to the text
    EXPECT_EQ(box.SelectionSerial(), typed);
    EXPECT_EQ(box.SelText(), "cars");
    // Replaces "cars" with "boats", firing the second change with the whole new text "cheap
    // boats".
    box.SetSelText("boats");
    EXPECT_EQ(form.events, (std::vector<std::string>{"combo:cheap cars", "combo:cheap boats"}));
}

// SpeedButton2 has no OnClick in the description, so its click records nothing.
TEST_F(ControlsTest, ButtonsFireOnClickWithThemselvesAsSender) {
    form.SpeedButton1->Click();
    form.BitBtn1->Click();
    form.SpeedButton2->Click(); // no handler
    EXPECT_EQ(form.events, (std::vector<std::string>{"press:SpeedButton1", "press:BitBtn1"}));
}

// Each text uses something its class does not accept: an unknown edge border, an unknown
// alignment, a glyph count of zero, an unknown combo style, and an item list on an edit.
TEST(ControlsLoad, RefusesValuesTheClassesDoNotKnow) {
    vcl::headless::HeadlessBackend backend;
    const char* bad[] = {
        "object P: T\n object ToolBar1: TToolBar\n  EdgeBorders = [ebMiddle]\n end\nend",
        "object P: T\n object ToolBar1: TToolBar\n  Align = alMiddle\n end\nend",
        "object P: T\n object SpeedButton1: TSpeedButton\n  NumGlyphs = 0\n end\nend",
        "object P: T\n object ComboBox1: TComboBox\n  Style = csFancy\n end\nend",
        "object P: T\n object Edit1: TEdit\n  Items.Strings = ('a')\n end\nend",
    };
    for (const char* text : bad) {
        // A new form for each text, so every load starts from an empty form.
        TControlsForm form;
        EXPECT_THROW(form.LoadFromDescription(text), rtl::Exception) << text;
    }
}

namespace {

// Two pages, a group of radio buttons on each, a memo and the file-open dialog.
class TPagesForm : public formreader::TReadForm {
public:
    // Filled in through Bind, like the fields of the form above.
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;
    vcl::TTabSheet* TabSheet2 = nullptr;
    vcl::TRadioButton* RadioButton1 = nullptr;
    vcl::TRadioButton* RadioButton2 = nullptr;
    vcl::TRadioButton* RadioButton3 = nullptr;
    vcl::TRadioButton* RadioButton4 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;
    std::vector<std::string> events;

protected:
    // One handler, Record, serves the page control's change, every radio button's click and the
    // memo's change; it logs the sender's Name.
    void Bind(formreader::FormBinding& b) override {
        b.Component("PageControl1", PageControl1);
        b.Component("TabSheet1", TabSheet1);
        b.Component("TabSheet2", TabSheet2);
        b.Component("RadioButton1", RadioButton1);
        b.Component("RadioButton2", RadioButton2);
        b.Component("RadioButton3", RadioButton3);
        b.Component("RadioButton4", RadioButton4);
        b.Component("Memo1", Memo1);
        b.Component("OpenDialog1", OpenDialog1);
        b.Handler("Record", this, &TPagesForm::Record);
    }

private:
    void Record(vcl::TObject* sender) { events.push_back(static_cast<vcl::TComponent*>(sender)->Name); }
};

// Three radio buttons sit on TabSheet1; RadioButton4, checked, and Memo1 sit on TabSheet2.
// ActivePage names TabSheet2. The page control is 433 by 266.
constexpr const char* kPagesDescription = R"(object Probe: TPagesForm
  ClientWidth = 439
  ClientHeight = 300
  object PageControl1: TPageControl
    Left = 0
    Top = 32
    Width = 433
    Height = 266
    ActivePage = TabSheet2
    OnChange = Record
    object TabSheet1: TTabSheet
      Caption = '&First'
      object RadioButton1: TRadioButton
        Caption = 'One'
        OnClick = Record
      end
      object RadioButton2: TRadioButton
        Caption = 'Two'
        OnClick = Record
      end
      object RadioButton3: TRadioButton
        Caption = 'Three'
        OnClick = Record
      end
    end
    object TabSheet2: TTabSheet
      Caption = '&Second'
      object RadioButton4: TRadioButton
        Caption = 'Elsewhere'
        Checked = True
        OnClick = Record
      end
      object Memo1: TMemo
        Lines.Strings = (
          'first line'
          '')
        ScrollBars = ssVertical
        OnChange = Record
      end
    end
  end
  object OpenDialog1: TOpenDialog
    Filter = 'Executable Files (*.exe)|*.exe'
  end
end
)";

// The backend is declared first, so it is built before the form and destroyed after it.
class PagesTest : public ::testing::Test {
protected:
    vcl::headless::HeadlessBackend backend;
    TPagesForm form;
    void SetUp() override { form.LoadFromDescription(kPagesDescription); }
    // One digit per button in order RadioButton1 to 4, e.g. "0001" when only RadioButton4 is
    // checked.
    std::string Checked() const {
        std::string s;
        for (auto* r : {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4})
            s += r->Checked() ? '1' : '0';
        return s;
    }
};

} // namespace

TEST_F(PagesTest, RadioButtonsOfOneParentFormAGroup) {
    EXPECT_EQ(Checked(), "0001"); // from the description, without events
    struct Step {
        // A pointer to member, applied to the fixture's form inside the loop.
        vcl::TRadioButton* TPagesForm::*button;
        enum { Click, SetOn, SetOff } action;
        const char* checked;
        std::vector<std::string> fired;
    } steps[] = {
        {&TPagesForm::RadioButton1, Step::Click, "1001", {"RadioButton1"}},
        {&TPagesForm::RadioButton1, Step::Click, "1001", {}},               // already checked: nothing
        {&TPagesForm::RadioButton3, Step::SetOn, "0011", {"RadioButton3"}}, // by code: OnClick too
        {&TPagesForm::RadioButton3, Step::SetOn, "0011", {}},
        {&TPagesForm::RadioButton1, Step::SetOff, "0011", {}}, // already off
        {&TPagesForm::RadioButton3, Step::SetOff, "0001", {}}, // off: no event, nobody else checked
        {&TPagesForm::RadioButton2, Step::Click, "0101", {"RadioButton2"}},
        {&TPagesForm::RadioButton4, Step::SetOff, "0100", {}}, // the other page's group is its own
    };
    for (const Step& s : steps) {
        // Cleared before each step, so fired lists only what that step caused.
        form.events.clear();
        // Reads the button through the pointer to member stored in the step.
        vcl::TRadioButton* b = form.*(s.button);
        if (s.action == Step::Click)
            b->Click();
        else
            b->SetChecked(s.action == Step::SetOn);
        EXPECT_EQ(Checked(), s.checked) << b->Name;
        EXPECT_EQ(form.events, s.fired) << b->Name;
    }
}

// The page bounds come from the page control's 433 by 266: 4 pixels of border on each side gives
// width 425, and 24 at the top with 4 at the bottom gives height 238 (266 - 24 - 4).
TEST_F(PagesTest, PageControlKeepsItsPageAndReportsOnlyAPersonsChoice) {
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet2);
    EXPECT_EQ(form.PageControl1->Pages(), (std::vector<vcl::TTabSheet*>{form.TabSheet1, form.TabSheet2}));
    EXPECT_EQ(form.TabSheet1->PageIndex(), 0);
    // Pages fill the control inside its tabs and border.
    EXPECT_EQ(form.TabSheet1->Left(), 4);
    EXPECT_EQ(form.TabSheet1->Top(), 24);
    EXPECT_EQ(form.TabSheet1->Width(), 425);
    EXPECT_EQ(form.TabSheet1->Height(), 238);

    // The first tab selection changes the page and fires. Selecting the page already shown does
    // nothing, and index 5 is out of range and does nothing.
    form.PageControl1->TabSelected(0);
    form.PageControl1->TabSelected(0); // the page already shown
    form.PageControl1->TabSelected(5);
    EXPECT_EQ(form.events, (std::vector<std::string>{"PageControl1"}));
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 0);
    // A page set by code fires no event, so the count stays at 1.
    form.PageControl1->SetActivePage(form.TabSheet2); // by code: no event
    EXPECT_EQ(form.events.size(), 1u);
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 1);

    // Showing the window again does not choose another page.
    form.Show();
    // After a hide and a second show, the active page is still TabSheet2.
    form.Hide();
    form.Show();
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet2);
}

// 22 is the length of "ActivePage = TabSheet2". RadioButton1 exists on the form but is not a page,
// so the load throws.
TEST(PagesLoad, ActivePageMustBeAPageOfTheControl) {
    vcl::headless::HeadlessBackend backend;
    TPagesForm form;
    std::string text = kPagesDescription;
    text.replace(text.find("ActivePage = TabSheet2"), 22, "ActivePage = RadioButton1");
    EXPECT_THROW(form.LoadFromDescription(text), rtl::Exception);
}

// Text puts a newline after every line, so the lines "first line" and "" give "first line\n\n".
// Typing that same text fires nothing. "one\r\ntwo" splits into two lines, and "" leaves no lines
// at all. Only the two real changes log Memo1.
TEST_F(PagesTest, MemoLinesAndTextAgree) {
    EXPECT_EQ(form.Memo1->Lines(), (std::vector<std::string>{"first line", ""}));
    EXPECT_EQ(form.Memo1->Text(), "first line\n\n");
    form.Memo1->TextEdited("first line\n\n"); // the same text
    EXPECT_TRUE(form.events.empty());
    form.Memo1->TextEdited("one\r\ntwo");
    EXPECT_EQ(form.Memo1->Lines(), (std::vector<std::string>{"one", "two"}));
    form.Memo1->SetText("");
    EXPECT_TRUE(form.Memo1->Lines().empty());
    EXPECT_EQ(form.events, (std::vector<std::string>{"Memo1", "Memo1"}));
}

// Each Execute takes the next answer, where nullopt means cancel. A cancel returns false and keeps
// FileName as it was, and an empty queue also counts as a cancel.
TEST_F(PagesTest, OpenDialogKeepsTheNameLastChosenAcrossCancels) {
    EXPECT_EQ(form.OpenDialog1->FilterEntries().size(), 1u);
    EXPECT_EQ(form.OpenDialog1->FilterEntries()[0].description, "Executable Files (*.exe)");
    EXPECT_EQ(form.OpenDialog1->FilterEntries()[0].patterns, (std::vector<std::string>{"*.exe"}));

    // The answers are used in order: cancel, a chosen path, cancel, then a path that contains a
    // space.
    backend.openDialogAnswers = {std::nullopt, "/usr/bin/xterm", std::nullopt, "/opt/a b/run"};
    EXPECT_FALSE(form.OpenDialog1->Execute());
    EXPECT_EQ(form.OpenDialog1->FileName, "");
    EXPECT_TRUE(form.OpenDialog1->Execute());
    EXPECT_FALSE(form.OpenDialog1->Execute());
    EXPECT_EQ(form.OpenDialog1->FileName, "/usr/bin/xterm");
    EXPECT_TRUE(form.OpenDialog1->Execute());
    EXPECT_FALSE(form.OpenDialog1->Execute()); // no answer left: cancelled
    EXPECT_EQ(form.OpenDialog1->FileName, "/opt/a b/run");
    // Each showing is prefilled with the name last chosen.
    EXPECT_EQ(backend.openDialogShowings,
              (std::vector<std::string>{"", "", "/usr/bin/xterm", "/usr/bin/xterm", "/opt/a b/run"}));
}

// Description and patterns alternate between '|' separators, and ';' splits the patterns. A
// description with no patterns after it, alone or trailing, gives no entry, and an empty filter
// gives none.
TEST(OpenDialogFilter, SplitsIntoDescriptionsAndPatterns) {
    struct Case {
        std::string filter;
        std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    } cases[] = {
        {"", {}},
        {"Executable Files (*.exe)|*.exe", {{"Executable Files (*.exe)", {"*.exe"}}}},
        {"Programs|*.exe;*.com|All|*", {{"Programs", {"*.exe", "*.com"}}, {"All", {"*"}}}},
        {"Dangling description", {}},
        {"A|*.a|B", {{"A", {"*.a"}}}},
    };
    for (const Case& c : cases) {
        // A dialog with no owner, built only to split the filter.
        vcl::TOpenDialog dialog(nullptr);
        dialog.Filter = c.filter;
        auto entries = dialog.FilterEntries();
        // ASSERT rather than EXPECT, so a wrong count stops before the loop indexes past the
        // expected entries.
        ASSERT_EQ(entries.size(), c.entries.size()) << c.filter;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].description, c.entries[i].first) << c.filter;
            EXPECT_EQ(entries[i].patterns, c.entries[i].second) << c.filter;
        }
    }
}
