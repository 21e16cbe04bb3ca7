#include "platform/vcl/treeview.h"

#include "platform/vcl/dfmreader.h"
#include "platform/rtl/exception.h"
#include "platform/vcl/imagelist.h"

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

void TTreeView::SetProperty(std::string_view name, const DfmValue& value) {
    if (name == "Items") {
        for (const DfmObject& item : value.AsCollection(name)) {
            auto node = std::make_unique<TTreeNode>(*this, "");
            std::string text;
            for (const auto& [prop, v] : item.properties) {
                if (prop == "Text") text = v.AsString(prop);
                else if (prop == "ImageIndex") node->ImageIndex = v.AsInt(prop);
                else if (prop == "SelectedIndex") node->SelectedIndex = v.AsInt(prop);
                else if (prop == "StateIndex") node->StateIndex = v.AsInt(prop);
                else if (prop == "OverlayIndex") node->OverlayIndex = v.AsInt(prop);
                else throw Exception("Unknown property " + prop + " of a node of " + Name);
            }
            node->SetText(text);
            nodes_.push_back(std::move(node));
        }
    } else if (name == "Images") imagesName_ = value.AsIdent(name);
    else if (name == "ReadOnly") ReadOnly = value.AsBool(name);
    else if (name == "Indent") Indent = value.AsInt(name);
    else TWinControl::SetProperty(name, value);
}

bool TTreeView::AssignEvent(std::string_view name, const std::any& handler) {
    if (name == "OnChange") {
        AssignHandler(OnChange, handler, name);
        return true;
    }
    return TWinControl::AssignEvent(name, handler);
}

void TTreeView::Loaded() {
    if (imagesName_.empty() || !Owner()) return;
    images_ = dynamic_cast<TImageList*>(Owner()->FindComponent(imagesName_));
    if (!images_) throw Exception("Unknown image list " + imagesName_);
}

} // namespace vcl
