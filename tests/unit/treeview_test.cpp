// Tree views: nodes from a form description, the selection rules that decide
// when OnChange fires, the first node taken on focus, renaming in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imagelist.h"
#include "platform/vcl/treeview.h"
#include "support/formreader.h"

using vcl::TTreeNode;

namespace {

// Loaded from a description; Bind connects the description's component and handler names to the
// members below.
class TTreeForm : public formreader::TReadForm {
public:
    vcl::TTreeView* TreeView1 = nullptr;
    vcl::TImageList* ImageList1 = nullptr;
    std::vector<std::string> changes; // the node each OnChange reported

    // Records the new node's text, or "(none)" when the selection is cleared to null, and checks
    // that the tree itself is the sender.
    void TreeView1Change(vcl::TObject* Sender, TTreeNode* Node) {
        EXPECT_EQ(Sender, TreeView1);
        changes.push_back(Node ? Node->Text() : "(none)");
    }

protected:
    // The names the description uses, TreeView1, ImageList1 and TreeView1Change, are resolved
    // through these bindings.
    void Bind(formreader::FormBinding& b) override {
        b.Component("TreeView1", TreeView1);
        b.Component("ImageList1", ImageList1);
        b.Handler("TreeView1Change", this, &TTreeForm::TreeView1Change);
    }
};

// Two nodes: the second sets StateIndex to -1 outright, while the first leaves it unset. The image
// list holds four pictures, so the valid indexes are 0 to 3.
constexpr const char* kTree = R"(object F: TTreeForm
  object TreeView1: TTreeView
    Images = ImageList1
    Items = <
      item
        Text = 'Programming'
        ImageIndex = 2
        SelectedIndex = 3
      end
      item
        Text = 'Beta Testing'
        ImageIndex = 0
        SelectedIndex = 1
        StateIndex = -1
      end>
    OnChange = TreeView1Change
  end
  object ImageList1: TImageList
    Pictures = ('a.xpm' 'b.xpm' 'c.xpm' 'd.xpm')
  end
end)";

// The backend is declared before the form, so by the language's member order it is built first and
// destroyed after the form.
class TreeView : public ::testing::Test {
protected:
    vcl::headless::HeadlessBackend backend;
    TTreeForm form;
    void SetUp() override { form.LoadFromDescription(kTree); }
    TTreeNode* Node(int i) { return form.TreeView1->Item(i); }
};

} // namespace

TEST_F(TreeView, NodesAndPicturesComeFromTheDescription) {
    ASSERT_EQ(form.TreeView1->Count(), 2);
    EXPECT_EQ(Node(0)->Text(), "Programming");
    EXPECT_EQ(Node(1)->Text(), "Beta Testing");
    // The description never sets OverlayIndex and it reads -1, the same as the StateIndex set to
    // -1 explicitly.
    EXPECT_EQ((std::vector<int>{Node(0)->ImageIndex, Node(0)->SelectedIndex, Node(1)->ImageIndex,
                                Node(1)->SelectedIndex, Node(1)->StateIndex, Node(1)->OverlayIndex}),
              (std::vector<int>{2, 3, 0, 1, -1, -1}));
    EXPECT_EQ(form.TreeView1->Images(), form.ImageList1);
    EXPECT_EQ(form.ImageList1->Picture(3), "d.xpm");
    // Index 4 is one past the four pictures and gives an empty string instead of throwing.
    EXPECT_EQ(form.ImageList1->Picture(4), "");
    // Loading selects nothing and fires no OnChange.
    EXPECT_EQ(form.TreeView1->Selected(), nullptr);
    EXPECT_TRUE(form.changes.empty());
}

TEST_F(TreeView, OnChangeFiresOnlyWhenTheSelectedNodeChanges) {
    auto* tree = form.TreeView1;
    tree->NodeClicked(Node(1));
    tree->NodeClicked(Node(1)); // the selected node again: nothing
    tree->SetSelected(Node(0)); // by code, as by a person
    tree->SetSelected(nullptr);
    tree->SetSelected(nullptr);
    // Traced: the first click gives "Beta Testing", the repeat click nothing, SetSelected(Node(0))
    // gives "Programming", the first nullptr gives "(none)" and the second nullptr nothing.
    EXPECT_EQ(form.changes, (std::vector<std::string>{"Beta Testing", "Programming", "(none)"}));
    EXPECT_EQ(tree->Selected(), nullptr);
}

TEST_F(TreeView, TakingTheFocusSelectsTheFirstNodeOnlyWhenNoneIsSelected) {
    auto* tree = form.TreeView1;
    // With nothing selected, entering selects the first node, and that change fires OnChange with
    // "Programming".
    tree->Enter(vcl::TFocusCause::Keyboard);
    EXPECT_EQ(tree->Selected(), Node(0));
    tree->NodeClicked(Node(1));
    // Node(1) is already selected, so this entry keeps it and fires nothing.
    tree->Enter(vcl::TFocusCause::Keyboard);
    EXPECT_EQ(tree->Selected(), Node(1));
    EXPECT_EQ(form.changes, (std::vector<std::string>{"Programming", "Beta Testing"}));

    // A tree without an owner or nodes has no first node to take, so the selection stays null.
    vcl::TTreeView empty(nullptr);
    empty.Enter(vcl::TFocusCause::Keyboard);
    EXPECT_EQ(empty.Selected(), nullptr);
}

TEST_F(TreeView, RenamingInPlaceChangesTheTextUnlessReadOnly) {
    auto* tree = form.TreeView1;
    EXPECT_TRUE(tree->NodeRenamed(Node(0), "Programmers"));
    EXPECT_EQ(Node(0)->Text(), "Programmers");
    EXPECT_TRUE(form.changes.empty()); // a rename is no change of selection
    tree->ReadOnly = true;
    // With ReadOnly set, the rename returns false and the node keeps its old text.
    EXPECT_FALSE(tree->NodeRenamed(Node(1), "Testers"));
    EXPECT_EQ(Node(1)->Text(), "Beta Testing");
}

TEST(TreeViewLoader, RefusesUnknownNodePropertiesListsAndMismatchedHandlers) {
    vcl::headless::HeadlessBackend backend;
    // Three faults in turn: Colour is an unknown node property, ImageList9 names no component, and
    // the third binds a handler of the wrong shape.
    const char* bad[] = {
        "object F: T\n object TreeView1: TTreeView\n  Items = <\n   item\n    Colour = 1\n   end>\n end\n"
        " object ImageList1: TImageList\n end\nend",
        "object F: T\n object TreeView1: TTreeView\n  Images = ImageList9\n end\n"
        " object ImageList1: TImageList\n end\nend",
        // A handler with the sender alone does not fit an event that also passes the node.
        "object F: T\n object TreeView1: TTreeView\n  OnChange = FormCreate\n end\n"
        " object ImageList1: TImageList\n end\nend",
    };
    for (const char* text : bad) {
        // Binding FormCreate means the third text names a handler that does exist, so its failure
        // comes from the signature mismatch and not from an unknown name.
        struct TBadForm : TTreeForm {
            void FormCreate(vcl::TObject*) {}
            void Bind(formreader::FormBinding& b) override {
                TTreeForm::Bind(b);
                b.Handler("FormCreate", this, &TBadForm::FormCreate);
            }
        } form;
        EXPECT_THROW(form.LoadFromDescription(text), rtl::Exception) << text;
    }
}
