// Model rules of the edit, combo box, tool bar and button classes: which
// changes fire events, what a form description sets, where aligned controls go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/headless/headless.h"
#include "platform/stdctrls.h"

namespace {

// A window with one of each class, recording the events they fire.
class TControlsForm : public vcl::TForm {
public:
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    std::vector<std::string> events;

protected:
    void Bind(vcl::FormBinding& b) override {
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
    void EditChange(vcl::TObject*) { events.push_back("edit:" + Edit1->Text()); }
    void ComboChange(vcl::TObject*) { events.push_back("combo:" + ComboBox1->Text()); }
    void ComboClick(vcl::TObject*) { events.push_back("pick"); }
    void Pressed(vcl::TObject* sender) { events.push_back("press:" + static_cast<vcl::TComponent*>(sender)->Name); }
};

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

class ControlsTest : public ::testing::Test {
protected:
    vcl::HeadlessBackend backend;
    TControlsForm form;
    void SetUp() override { form.LoadFromDescription(kDescription); }
};

} // namespace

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

TEST_F(ControlsTest, HintsFollowTheWindowUnlessTheControlSaysOtherwise) {
    EXPECT_TRUE(form.SpeedButton1->ShowHint()); // through the tool bar, from the window
    EXPECT_EQ(form.SpeedButton1->ShortHint(), "Close");
    EXPECT_FALSE(form.SpeedButton2->ShowHint());
    EXPECT_EQ(form.SpeedButton2->ShortHint(), "Search");
}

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

TEST_F(ControlsTest, EditFiresOnChangeForEveryChangeOfItsTextAndNoOther) {
    struct Step {
        bool typed; // a person's input rather than code
        std::string text;
        bool fires;
    } steps[] = {
        {false, "start", false}, // the text it already has
        {false, "by code", true},
        {true, "by code!", true},
        {true, "by code!", false},
        {false, "", true},
        {true, "", false},
        {true, "a \"quoted\" path with \xE9", true},
    };
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        if (s.typed) form.Edit1->TextEdited(s.text);
        else form.Edit1->SetText(s.text);
        if (s.fires) expected.push_back("edit:" + s.text);
        EXPECT_EQ(form.Edit1->Text(), s.text);
    }
    EXPECT_EQ(form.events, expected);
}

TEST_F(ControlsTest, ComboBoxPickPutsTheItemInTheFieldThenClicks) {
    form.ComboBox1->TextEdited("Car");
    form.ComboBox1->ItemPicked(0);
    form.ComboBox1->ItemPicked(0); // same text: only the click
    form.ComboBox1->ItemPicked(2); // no such item: nothing
    form.ComboBox1->ItemPicked(-1);
    form.ComboBox1->SetText("Computers");
    EXPECT_EQ(form.events, (std::vector<std::string>{"combo:Car", "combo:Cars", "pick", "pick", "combo:Computers"}));
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
    // Typed text never joins the list.
    form.ComboBox1->TextEdited("cheap cars");
    EXPECT_EQ(form.ComboBox1->Items().size(), 2u);
}

TEST_F(ControlsTest, ButtonsFireOnClickWithThemselvesAsSender) {
    form.SpeedButton1->Click();
    form.BitBtn1->Click();
    form.SpeedButton2->Click(); // no handler
    EXPECT_EQ(form.events, (std::vector<std::string>{"press:SpeedButton1", "press:BitBtn1"}));
}

TEST(ControlsLoad, RefusesValuesTheClassesDoNotKnow) {
    vcl::HeadlessBackend backend;
    const char* bad[] = {
        "object P: T\n object ToolBar1: TToolBar\n  EdgeBorders = [ebMiddle]\n end\nend",
        "object P: T\n object ToolBar1: TToolBar\n  Align = alMiddle\n end\nend",
        "object P: T\n object SpeedButton1: TSpeedButton\n  NumGlyphs = 0\n end\nend",
        "object P: T\n object ComboBox1: TComboBox\n  Style = csFancy\n end\nend",
        "object P: T\n object Edit1: TEdit\n  Items.Strings = ('a')\n end\nend",
    };
    for (const char* text : bad) {
        TControlsForm form;
        EXPECT_THROW(form.LoadFromDescription(text), vcl::Exception) << text;
    }
}
