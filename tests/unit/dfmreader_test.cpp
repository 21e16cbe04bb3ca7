// Form descriptions: the value syntax, and that the tests' reader refuses a
// description naming anything the classes do not know.
#include <gtest/gtest.h>

#include "dfmreader.h"
#include "platform/headless/headless.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "support/formreader.h"

using dfm::DfmValue;
using dfm::ParseDfm;

// The description covers each value form the parser reads: a quoted string with a doubled quote,
// character codes and a `+` joining onto the next line; a negative integer; a bracketed set; a
// parenthesised list under a dotted name; an empty string; a boolean; and a nested object.
TEST(DfmReader, ReadsEveryKindOfValue) {
    auto root = ParseDfm(R"(object F: TF
  Caption = 'It''s'#13#10'two' +
    ' lines'
  Height = -29
  Icons = [biSystemMenu, biHelp]
  Items.Strings = (
    'Cars'
    'Free Stuff')
  Empty = ''
  Visible = False
  object B: TButton
    Caption = '&Ok'
  end
end)");
    // The nested `object B` is stored as a child, not as a property, so exactly the six
    // assignments are counted, in the order they are written.
    ASSERT_EQ(root.properties.size(), 6u);
    // Traced: 'It''s' gives It's, #13#10 gives CR LF, 'two' is followed by `+` and the next line's
    // ' lines', so the pieces join to "It's\r\ntwo lines".
    EXPECT_EQ(root.properties[0].second.AsString("Caption"), "It's\r\ntwo lines");
    EXPECT_EQ(root.properties[1].second.AsInt("Height"), -29);
    // Set elements come back in the order they were written, not sorted.
    EXPECT_EQ(root.properties[2].second.AsSet("Icons"), (std::vector<std::string>{"biSystemMenu", "biHelp"}));
    // The list keeps its quoted items in order, including the one with a space.
    EXPECT_EQ(root.properties[3].second.AsList("Items"), (std::vector<std::string>{"Cars", "Free Stuff"}));
    EXPECT_EQ(root.properties[4].second.AsString("Empty"), "");
    EXPECT_FALSE(root.properties[5].second.AsBool("Visible"));
    // The child keeps the class name written after the colon of its `object` line.
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].className, "TButton");
}

// Each text is malformed in one way: an unclosed string, a missing value, no colon after the name,
// the code #999, text after the last `end`, empty input, a collection item without `item`, and a
// collection item without its `end`.
TEST(DfmReader, BadSyntaxNamesTheLine) {
    for (const char* text : {"object F: TF\n  Caption = 'open\nend", "object F: TF\n  Left = \n", "object F TF\nend",
                             "object F: TF\n  X = #999\nend", "object F: TF\nend\nextra", "",
                             "object F: TF\n  Items = <\n    Text = 'a'\n  end>\nend",
                             "object F: TF\n  Items = <\n    item\n      Text = 'a'\n>\nend"}) {
        try {
            ParseDfm(text);
            // Reaching this line means the text was accepted; ADD_FAILURE records that and lets
            // the loop go on to the remaining texts.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const rtl::Exception& e) {
            // Only the word "line" is required in the message, so the message must name a line,
            // but its number is not checked.
            EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
        }
    }
}

namespace {
// A minimal form for the loader tests: one button member and a click counter, so that binding by
// name can be checked from the outside.
class TProbeForm : public formreader::TReadForm {
public:
    vcl::TButton* Button1 = nullptr;
    int clicks = 0;
    void Button1Click(vcl::TObject*) { ++clicks; }

protected:
    // The loader calls Bind to learn which description names map to which members and handlers; a
    // name it meets that is not listed here is refused.
    void Bind(formreader::FormBinding& b) override {
        b.Component("Button1", Button1);
        b.Handler("Button1Click", this, &TProbeForm::Button1Click);
    }
};
} // namespace

// Loading creates the button, stores it in Button1, sets its caption, parents it to the form and
// connects OnClick to Button1Click, so one Click adds exactly one to clicks.
TEST(FormLoader, BindsMembersAndHandlersByName) {
    vcl::headless::HeadlessBackend backend;
    TProbeForm form;
    form.LoadFromDescription("object Probe: TProbeForm\n object Button1: TButton\n  Caption = '&Go'\n"
                             "  OnClick = Button1Click\n end\nend");
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1->Caption(), "&Go");
    EXPECT_EQ(form.Button1->Parent(), &form);
    form.Button1->Click();
    EXPECT_EQ(form.clicks, 1);
}

// Each text differs from an accepted one in a single way, noted beside it, and loading must throw
// in every case.
TEST(FormLoader, RefusesWhatTheProgramDoesNotKnow) {
    vcl::headless::HeadlessBackend backend;
    const char* bad[] = {
        "object P: T\n object Button1: TFancyButton\n end\nend",                            // class
        "object P: T\n object Button1: TButton\n  Colour = 1\n end\nend",                   // property
        "object P: T\n object Button1: TButton\n end\n object Button2: TButton\n end\nend", // component
        "object P: T\n object Button1: TButton\n  OnClick = Button9Click\n end\nend",       // handler
        "object P: T\n object Button1: TButton\n  OnWobble = Button1Click\n end\nend",      // event
        "object P: T\nend",                                                                 // member missing
        "object P: T\n object Button1: TButton\n  Left = 'ten'\n end\nend",                 // value kind
    };
    for (const char* text : bad) {
        // Each text gets a new form, so that members filled during a failed load cannot affect the
        // next case.
        TProbeForm form;
        EXPECT_THROW(form.LoadFromDescription(text), rtl::Exception) << text;
    }
}

// A full stop is added only when the last byte sorts after '.' (0x2E): 'l', '5' (0x35), '/' (0x2F)
// and 0xE9 get one, while '\'' (0x27), '!', '.' itself and ')' do not, and an empty message stays
// empty.
TEST(Application, ErrorBoxTextGetsAFullStopOnlyAfterCharactersSortingAfterIt) {
    struct Case {
        std::string message, shown;
    } cases[] = {
        {"Cannot make a visible window modal", "Cannot make a visible window modal."},
        {"Invalid data type for 'Browser'", "Invalid data type for 'Browser'"},
        {"Done!", "Done!"},
        {"Already.", "Already."},
        {"Count 5", "Count 5."},
        {"(see below)", "(see below)"},
        {"ends in slash/", "ends in slash/."},
        {"8-bit \xE9", "8-bit \xE9."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vcl::TApplication::ErrorBoxText(c.message), c.shown) << c.message;
}

// SafeCall catches the exception, shows an error box captioned with the application title and the
// stopped text, and returns, so the next SafeCall still runs.
TEST(Application, HandlerErrorEndsTheHandlerShowsTheBoxAndTheProgramGoesOn) {
    vcl::headless::HeadlessBackend backend;
    vcl::TApplication app;
    app.Title = "Kestrun Tolvane!";
    bool after = false;
    app.SafeCall([&] {
        throw rtl::EInvalidOperation("Cannot make a visible window modal");
        // This assignment is never reached; `after` becomes true only through the second SafeCall.
        after = true;
    });
    app.SafeCall([&] { after = true; });
    ASSERT_EQ(backend.errorBoxes.size(), 1u);
    EXPECT_EQ(backend.errorBoxes[0].caption, "Kestrun Tolvane!");
    EXPECT_EQ(backend.errorBoxes[0].text, "Cannot make a visible window modal.");
    EXPECT_TRUE(after);
}

// The backend's onModal hook runs while the modal loop is up; from there, a second ShowModal on
// the visible form throws, and Close ends the loop.
TEST(Application, ClosingAModalFormEndsItsLoopAndHidesIt) {
    vcl::headless::HeadlessBackend backend;
    vcl::TApplication app;
    TProbeForm form;
    form.LoadFromDescription("object P: T\n object Button1: TButton\n end\nend");
    backend.onModal = [&](vcl::TForm& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_THROW(f.ShowModal(), rtl::EInvalidOperation); // already visible
        f.Close();
    };
    // Ending the loop through Close gives mrCancel, and the form is left hidden and no longer
    // modal.
    EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
}

TEST(RunTimeLibrary, LowerCaseChangesOnlyAToZAndParamsAreWordsOfTheArguments) {
    // Only A to Z change: '@' and '[', on either side of that range, and the bytes 0xC0 and 0xDE
    // stay as they are.
    EXPECT_EQ(rtl::LowerCase("-NS Z@[\xC0\xDE]"), "-ns z@[\xC0\xDE]");
    // The arguments are split into words at spaces, tabs and newlines, with quotes removed: "-ns"
    // gives one word, a-tab-b gives two, the empty argument gives none, and the quoted "c d" gives
    // one, which is four in all.
    rtl::SetCommandLine("/opt/my \"tolvane\"", {"\"-ns\"", "a\tb", "", "\"c d\"\n"});
    EXPECT_EQ(rtl::ParamCount(), 4);
    EXPECT_EQ(rtl::ParamStr(0), "/opt/my \"tolvane\""); // the program's path, exactly
    EXPECT_EQ(rtl::ParamStr(1), "-ns");
    EXPECT_EQ(rtl::ParamStr(2), "a");
    EXPECT_EQ(rtl::ParamStr(3), "b");
    EXPECT_EQ(rtl::ParamStr(4), "c d");
    // Indexes past the count or below zero give an empty string rather than failing.
    EXPECT_EQ(rtl::ParamStr(5), "");
    EXPECT_EQ(rtl::ParamStr(-1), "");
}
