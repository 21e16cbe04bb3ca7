// Rich-text boxes: how lines are counted and where Lines.Add puts its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/vcl/richedit.h"

using Lines = std::vector<std::string>;

TEST(RichEdit, LinesEndAtEachLineEndAndTheEmptyRestIsNoLine) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\n\n", {"a", ""}}, {"a\r\nb\rc\n", {"a", "b", "c"}}, {"\n", {""}},
    };
    vcl::headless::HeadlessBackend backend;
    vcl::TRichEdit edit(nullptr);
    for (const Case& c : cases) {
        edit.SetText(c.text);
        EXPECT_EQ(edit.Lines().Strings(), c.lines) << c.text;
        EXPECT_EQ(edit.Lines().Count(), static_cast<int>(c.lines.size())) << c.text;
    }
}

TEST(RichEdit, AddPutsTheTextAfterTheLastLineEnd) {
    struct Case {
        std::string before, added, after;
    } cases[] = {
        {"", "a", "a\n"},
        {"a\n", "b", "a\nb\n"},
        // A line end inside the added text makes an empty line before the next one.
        {"a\n", "b\n", "a\nb\n\n"},
        // A text that does not end in a line end gets one before the added line.
        {"a", "b", "a\nb"},
        {"head\n", "x         y", "head\nx         y\n"},
    };
    vcl::headless::HeadlessBackend backend;
    vcl::TRichEdit edit(nullptr);
    for (const Case& c : cases) {
        edit.SetText(c.before);
        edit.Lines().Add(c.added);
        EXPECT_EQ(edit.Text(), c.after) << c.before << " + " << c.added;
    }
}

TEST(RichEdit, PersonsEditsChangeTheTextUnlessReadOnlyAndFireOnChange) {
    vcl::headless::HeadlessBackend backend;
    vcl::TRichEdit edit(nullptr);
    int changes = 0;
    edit.OnChange = [&](vcl::TObject*) { ++changes; };
    EXPECT_TRUE(edit.TextEdited("typed"));
    edit.SetText("typed"); // unchanged: nothing
    edit.ReadOnly = true;
    EXPECT_FALSE(edit.TextEdited("more"));
    EXPECT_EQ(edit.Text(), "typed");
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(edit.Lines()[1], rtl::Exception);
}
