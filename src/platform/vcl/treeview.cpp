/*
 * Keeps a tree view's top-level nodes, each owned by the tree through a unique_ptr, so node
 * pointers stay valid as more are added. It also keeps one selected-node pointer. A changed node
 * text or selection calls the tree's Changed for its peer; only a selection change fires OnChange.
 */
#include "platform/vcl/treeview.h"

#include "platform/vcl/imagelist.h"
#include "platform/vcl/runtime.h"

namespace vcl {

void TTreeNode::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    tree_.Changed();
}

int TTreeNode::Index() const {
    for (int i = 0; i < tree_.Count(); ++i)
        if (tree_.Item(i) == this) return i;
    return -1;
}

TTreeView::~TTreeView() = default;

TTreeNode* TTreeView::Item(int index) const {
    if (index < 0 || index >= Count()) throw Exception("Tree view index out of bounds (" + std::to_string(index) + ")");
    return nodes_[static_cast<std::size_t>(index)].get();
}

TTreeNode* TTreeView::Add(const std::string& text) {
    nodes_.push_back(std::make_unique<TTreeNode>(*this, text));
    Changed();
    return nodes_.back().get();
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (node == selected_) return;
    // A null node clears the selection. A node of another tree is refused before any state
    // changes.
    if (node && &node->TreeView() != this) throw Exception("Node of another tree");
    selected_ = node;
    Changed();
    if (OnChange) OnChange(this, node);
}

void TTreeView::Enter(TFocusCause) {
    if (!selected_ && !nodes_.empty()) SetSelected(nodes_.front().get());
}

bool TTreeView::NodeRenamed(TTreeNode* node, const std::string& text) {
    if (ReadOnly || !node) return false;
    node->SetText(text);
    return true;
}

} // namespace vcl
