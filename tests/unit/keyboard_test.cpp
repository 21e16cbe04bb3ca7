// The keys a window answers as a whole, on the program's own windows: which
// control Alt with a letter reaches and what it does there, what Enter
// presses, and Ctrl+Tab's turn through the settings pages.
#include "unit/app_fixture.h"

#include "dock/Dock.h"
#include "platform/vcl/keyboard.h"
#include "settings/Settingsform.h"

namespace {

class KeyboardTest : public AppFixture {
protected:
    void SetUp() override { Start({"-ns"}); }
    std::string PageShown() const { return Settings->PageControl1->ActivePage()->Name; }
};

} // namespace

TEST_F(KeyboardTest, AltLettersReachTheControlWhoseCaptionMarksThem) {
    const struct {
        vcl::TForm* form;
        int page; // the settings page shown first, or -1
        char letter;
        const char* reached; // null: nothing has the letter
    } cases[] = {
        {Form1, -1, 'O', "Button1"},       // "&Ok", either case
        {Form1, -1, 'p', nullptr},         // "&Place on tray" is hidden
        {Form1, -1, 'd', nullptr},         // "R&&D" is no accelerator
        {dockit, -1, 's', "SpeedButton2"}, // "&Surf To"
        {dockit, -1, 'e', "SpeedButton5"}, // "S&earch"
        {Settings, 0, 'n', "TabSheet4"},   // "&Net Apps", first of two
        {Settings, 0, 'e', "TabSheet2"},
        // Only the shown page's controls count, and its tabs come first.
        {Settings, 0, 'r', nullptr},
        {Settings, 2, 'r', "Button2"},
        {Settings, 1, 'b', "TabSheet3"},
        {Settings, 0, '&', nullptr},
    };
    for (const auto& c : cases) {
        if (c.page >= 0) Settings->PageControl1->SetActivePage(Settings->PageControl1->Pages()[std::size_t(c.page)]);
        vcl::TControl* reached = vcl::AcceleratedControl(*c.form, c.letter).control;
        EXPECT_EQ(reached ? reached->Name : "none", c.reached ? c.reached : "none") << c.form->Name << " " << c.letter;
    }
}

TEST_F(KeyboardTest, AHiddenOrDisabledControlTakesNoLetter) {
    Form1->CheckBox1->SetVisible(true);
    EXPECT_EQ(vcl::AcceleratedControl(*Form1, 'p').control, Form1->CheckBox1);
    Form1->CheckBox1->SetEnabled(false);
    EXPECT_EQ(vcl::AcceleratedControl(*Form1, 'p').control, nullptr);
}

// A shared letter goes round its controls and presses none of the buttons:
// the four "B&rowse" buttons of the applications page only take the focus.
TEST_F(KeyboardTest, ASharedLetterGoesRoundAndOnlyFocuses) {
    Settings->PageControl1->SetActivePage(Settings->TabSheet4);
    int browses = 0;
    for (vcl::TButton* b : {Settings->Button3, Settings->Button4, Settings->Button5, Settings->Button6})
        b->OnClick = [&](vcl::TObject*) { ++browses; };
    std::vector<std::string> reached;
    const vcl::TControl* last = nullptr;
    for (int i = 0; i < 5; ++i) {
        const vcl::AcceleratorHit hit = vcl::AcceleratedControl(*Settings, 'r', last);
        EXPECT_TRUE(hit.shared);
        vcl::PressAccelerated(hit);
        reached.push_back(hit.control->Name);
        last = hit.control;
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"Button3", "Button4", "Button5", "Button6", "Button3"}));
    EXPECT_EQ(browses, 0);
    // Two tabs with one letter: each press shows the next of them.
    vcl::PressAccelerated(vcl::AcceleratedControl(*Settings, 'n', Settings->TabSheet4));
    EXPECT_EQ(PageShown(), "TabSheet5");
}

TEST_F(KeyboardTest, AnAcceleratedTabShowsItsPageAndAButtonIsClicked) {
    vcl::PressAccelerated(vcl::AcceleratedControl(*Settings, 'b'));
    EXPECT_EQ(PageShown(), "TabSheet3");
    EXPECT_FALSE(vcl::FocusedByAccelerator(*Settings->TabSheet3));

    Form1->Show();
    vcl::PressAccelerated(vcl::AcceleratedControl(*Form1, 'o'));
    EXPECT_FALSE(Form1->Visible()); // "&Ok" hides the about box
    EXPECT_TRUE(vcl::FocusedByAccelerator(*Form1->Button1));
    EXPECT_FALSE(vcl::FocusedByAccelerator(*dockit->SpeedButton2));
}

TEST_F(KeyboardTest, CtrlTabTurnsThePagesRoundBothWays) {
    ASSERT_EQ(vcl::PageControlAround(Settings->RadioButton2), Settings->PageControl1);
    EXPECT_EQ(vcl::PageControlAround(Settings->ToolBar1), nullptr);
    int changes = 0;
    Settings->PageControl1->OnChange = [&](vcl::TObject*) { ++changes; };
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Settings->PageControl1->SelectNextPage(true);
        shown.push_back(PageShown());
    }
    Settings->PageControl1->SelectNextPage(false);
    shown.push_back(PageShown());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet1", "TabSheet5"}));
    EXPECT_EQ(changes, 6);
    // A page a person cannot use is passed over.
    Settings->TabSheet1->SetEnabled(false);
    Settings->PageControl1->SelectNextPage(true);
    EXPECT_EQ(PageShown(), "TabSheet2");
}

// Enter presses the focused push button; elsewhere the default button, and
// in a window without one (the dock's boxes) nothing.
TEST_F(KeyboardTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    Form1->Show();
    EXPECT_TRUE(vcl::PressEnter(*Form1, Form1->Button1));
    EXPECT_FALSE(Form1->Visible()); // "&Ok" hides the about box
    const bool was = Form1->CheckBox1->Checked();
    EXPECT_FALSE(vcl::PressEnter(*Form1, Form1->CheckBox1));
    EXPECT_EQ(Form1->CheckBox1->Checked(), was);
    EXPECT_FALSE(vcl::PressEnter(*dockit, dockit->ComboBox2));
    EXPECT_FALSE(vcl::PressEnter(*dockit, nullptr));
}
