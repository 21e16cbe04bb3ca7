#pragma once
// Tree views: top-level nodes with a text and pictures, at most one selected
// node, and texts a person may rename in place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls.h"

namespace vcl {

class TTreeView;
class TImageList;

class TTreeNode {
public:
    TTreeNode(TTreeView& tree, std::string text) : tree_(tree), text_(std::move(text)) {}
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    TTreeView& TreeView() const { return tree_; }
    int Index() const;

    // Pictures of the tree's image list; -1 for none.
    int ImageIndex = -1;    // beside the node while it is not selected
    int SelectedIndex = -1; // beside the node while it is selected
    int StateIndex = -1;
    int OverlayIndex = -1;

private:
    TTreeView& tree_;
    std::string text_;
};

// OnChange: the selected node changed to Node (null when none is selected).
using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

class TTreeView : public TWinControl {
public:
    using TWinControl::TWinControl;
    ~TTreeView() override;

    int Count() const { return static_cast<int>(nodes_.size()); }
    TTreeNode* Item(int index) const;
    TTreeNode* Add(const std::string& text);

    TTreeNode* Selected() const { return selected_; }
    // Selecting another node (by code or by a person) fires OnChange; the node
    // that is already selected fires nothing.
    void SetSelected(TTreeNode* node);

    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images) { images_ = images; }
    bool ReadOnly = false;
    int Indent = 19;
    TTVChangedEvent OnChange;

    // A person's input, as reported by a peer.
    void NodeClicked(TTreeNode* node) { SetSelected(node); }
    // The tree took the keyboard focus: with no node selected, it selects its first.
    void Enter(TFocusCause cause) override;
    // A node's text edited in place; refused (false) while the tree is read-only.
    bool NodeRenamed(TTreeNode* node, const std::string& text);

private:
    friend class TTreeNode;
    std::vector<std::unique_ptr<TTreeNode>> nodes_;
    TTreeNode* selected_ = nullptr;
    TImageList* images_ = nullptr;
};

} // namespace vcl
