// The credits window: its layout, the two pages as exact lines, when a page is
// written afresh and when the box is left alone, the splitter's limits.
#include "unit/app_fixture.h"

#include "windows/Creditspage.h"

using Lines = std::vector<std::string>;

namespace {

// The exact lines of the programming page, with a blank line after each group, including the last.
const Lines kProgrammingPage = {
    "Senior Programmer",
    "Ole Berg",
    "ole.berg@kestrun.example",
    "",
    "Programming Advistor",
    "Tobias Wendling",
    "t.wendling@kestrun.example",
    "",
    "Contributing Programmer",
    "Ilka Brandt",
    "",
};
// The exact lines of the beta testing page.
const Lines kBetaPage = {"Special thanks to the following beta testers..", "Ilka Brandt         Ruben Okafor"};

class CreditsTest : public AppFixture {
protected:
    void SetUp() override { Start({"-ns"}); }
    // The page as the rich edit's lines, compared line by line with the constants above.
    Lines Page() const { return Credits->RichEdit1->Lines().Strings(); }
    vcl::TTreeNode* Node(int i) const { return Credits->TreeView1->Item(i); }
    // Opens the window modally and runs `inside` while it is up.
    void Open(std::function<void()> inside) {
        // Runs the caller's code while the window is shown modally. The hook is cleared afterwards
        // so later modal showings do not run it again.
        backend->onModal = [inside](vcl::TForm&) { inside(); };
        Form1->Credits1Click(nullptr);
        backend->onModal = nullptr;
    }
};

} // namespace

// The layout gives the tree 121 pixels, the splitter 3 at x 121, and the text the rest from x 124,
// which is 416 - 124 = 292 wide. All three start at y 32, below the 32-pixel tool bar, and are 200
// - 32 = 168 high.
TEST_F(CreditsTest, LayoutPutsTheTreeSplitterAndTextBelowTheToolBar) {
    auto bounds = [](const vcl::TControl* c) { return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}; };
    EXPECT_EQ(Credits->Caption(), "Credits");
    EXPECT_EQ((std::vector<int>{Credits->ClientWidth(), Credits->ClientHeight()}), (std::vector<int>{416, 200}));
    EXPECT_EQ(bounds(Credits->ToolBar1), (std::vector<int>{0, 0, 416, 32}));
    EXPECT_EQ(bounds(Credits->TreeView1), (std::vector<int>{0, 32, 121, 168}));
    EXPECT_EQ(bounds(Credits->Splitter1), (std::vector<int>{121, 32, 3, 168}));
    EXPECT_EQ(bounds(Credits->RichEdit1), (std::vector<int>{124, 32, 292, 168}));
    EXPECT_EQ(Credits->SpeedButton1->ShortHint(), "Close");
    EXPECT_EQ(Credits->RichEdit1->Font().Name, "Times New Roman");
    EXPECT_EQ(Credits->RichEdit1->Font().Height, -12);
    EXPECT_FALSE(Credits->RichEdit1->ReadOnly);
    EXPECT_FALSE(Credits->TreeView1->ReadOnly);
    EXPECT_EQ(Credits->TreeView1->Images()->Count(), 4);
    EXPECT_EQ(Credits->RichEdit1->Text(), "");
}

// The page is captured during the modal run; after the run ends the window is hidden.
TEST_F(CreditsTest, FirstOpeningSelectsProgrammingAndShowsItsPage) {
    Lines shown;
    Open([&] { shown = Page(); });
    EXPECT_EQ(Credits->TreeView1->Selected(), Node(0));
    EXPECT_EQ(shown, kProgrammingPage);
    EXPECT_FALSE(Credits->Visible());
}

// The typed text is replaced on each change of node, and returning to a node writes its page in
// full again rather than appending to it.
TEST_F(CreditsTest, EachChangeOfNodeWritesThePageAfresh) {
    Open([&] {
        Credits->RichEdit1->TextEdited("typed over");
        Credits->TreeView1->NodeClicked(Node(1));
        EXPECT_EQ(Page(), kBetaPage);
        Credits->TreeView1->NodeClicked(Node(0));
        EXPECT_EQ(Page(), kProgrammingPage); // rewritten, not added to
        Credits->TreeView1->NodeClicked(Node(1));
        Credits->TreeView1->NodeClicked(Node(0));
        EXPECT_EQ(Page(), kProgrammingPage);
    });
}

// A page is written only for a node whose text matches exactly. A change of letter case, a
// trailing space or another word leaves the box alone, and renaming the node back makes it match
// again.
TEST_F(CreditsTest, NodesThatDoNotMatchExactlyLeaveTheBoxAsItIs) {
    Open([&] {
        // The selected node clicked again fires no change: the person's edits stay.
        Credits->RichEdit1->TextEdited("my notes");
        Credits->TreeView1->NodeClicked(Node(0));
        EXPECT_EQ(Credits->RichEdit1->Text(), "my notes");
        // Renamed in place, even only in letter case, a node no longer matches.
        for (const char* name : {"beta testing", "Beta Testing ", "Testers"}) {
            Credits->TreeView1->NodeRenamed(Node(1), name);
            Credits->TreeView1->NodeClicked(Node(1));
            Credits->TreeView1->NodeClicked(Node(0));
            Credits->RichEdit1->TextEdited("my notes");
            Credits->TreeView1->NodeClicked(Node(1));
            EXPECT_EQ(Credits->RichEdit1->Text(), "my notes") << name;
        }
        Credits->TreeView1->NodeRenamed(Node(1), "Beta Testing");
        Credits->TreeView1->NodeClicked(Node(0));
        Credits->TreeView1->NodeClicked(Node(1));
        EXPECT_EQ(Page(), kBetaPage);
        // A change with no node leaves the page as it is.
        Credits->TreeView1->OnChange(Credits->TreeView1, nullptr); // no node: nothing
        EXPECT_EQ(Page(), kBetaPage);
    });
}

// The close button ends the modal run; the next opening keeps node 1 selected and the beta page
// shown.
TEST_F(CreditsTest, SelectionAndTextSurviveClosingAndTheCloseButtonEndsTheModalRun) {
    Open([&] {
        Credits->TreeView1->NodeClicked(Node(1));
        Credits->SpeedButton1->Click();
    });
    EXPECT_FALSE(Credits->Visible());
    Lines shown;
    Open([&] { shown = Page(); });
    EXPECT_EQ(Credits->TreeView1->Selected(), Node(1));
    EXPECT_EQ(shown, kBetaPage);
}

// Drags add up from the starting 121: -40 gives 81, and -100 would give -19 but is held at 30. +50
// gives 80, +1000 is held at 416 - 3 - 30 = 383, and -1000 gives 30 again. The text always fills
// the rest, 416 - tree - 3 wide.
TEST_F(CreditsTest, SplitterResizesTheTreeLeavingEachSideAtLeastThirtyPixels) {
    struct Case {
        int drag, treeWidth;
    } cases[] = {{-40, 81}, {-100, 30}, {50, 80}, {1000, 383}, {-1000, 30}};
    for (const Case& c : cases) {
        Credits->Splitter1->Dragged(c.drag);
        const int tree = Credits->TreeView1->Width();
        EXPECT_EQ(tree, c.treeWidth) << c.drag;
        EXPECT_EQ(Credits->Splitter1->Left(), tree);
        EXPECT_EQ(Credits->RichEdit1->Left(), tree + 3);
        EXPECT_EQ(Credits->RichEdit1->Width(), 416 - tree - 3);
    }
}
