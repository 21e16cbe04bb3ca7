// Peers of tree views.
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imagelist.h"
#include "platform/vcl/treeview.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/metrics.h"
#include "platform/win32/pictures.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

// Mirrors the model's nodes as root items of the system tree. items_ and texts_ run parallel to
// the model's node indices, and texts_ holds the last text sent so unchanged texts are not sent
// again.
class TreePeer final : public ControlPeer {
public:
    TreePeer(TTreeView& tree, HWND parent) : ControlPeer(tree), tree_(tree) {
        // Labels can be edited in place only if the model is not read-only when the peer is
        // created; the style is not changed afterwards.
        const DWORD edit = tree.ReadOnly ? 0 : TVS_EDITLABELS;
        Create(WC_TREEVIEWW, WS_TABSTOP | TVS_SHOWSELALWAYS | edit, WS_EX_CLIENTEDGE, parent);
    }
    ~TreePeer() override {
        if (images_) ImageList_Destroy(images_);
    }

    void SyncState() override {
        HWND w = Window();
        // While syncing_ is set, selection changes caused by this sync are not reported to the
        // model as clicks.
        syncing_ = true;
        // The image list is built once, from the model's list at the first sync that has one.
        if (!images_ && tree_.Images()) SetImages(*tree_.Images());
        SendMessageW(w, TVM_SETINDENT, static_cast<WPARAM>(Px(tree_.Indent)), 0);
        // Surplus items are removed from the end, so the remaining items keep their pairing with
        // the model's indices.
        while (static_cast<int>(items_.size()) > tree_.Count()) {
            SendMessageW(w, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items_.back()));
            items_.pop_back();
            texts_.pop_back();
        }
        while (static_cast<int>(items_.size()) < tree_.Count()) {
            TVINSERTSTRUCTW insert{};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT;
            // New items start with empty text, matching their empty texts_ entry, so the loop
            // below sends the real text.
            insert.item.pszText = const_cast<wchar_t*>(L"");
            items_.push_back(
                reinterpret_cast<HTREEITEM>(SendMessageW(w, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
            texts_.emplace_back();
        }
        for (int i = 0; i < tree_.Count(); ++i) {
            const TTreeNode* node = tree_.Item(i);
            TVITEMW item{};
            item.hItem = items_[static_cast<std::size_t>(i)];
            item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            item.iImage = node->ImageIndex;
            item.iSelectedImage = node->SelectedIndex;
            std::wstring text = Wide(node->Text());
            // The text is sent only when it differs from the last one sent; pszText points into
            // text, which lives until the send.
            if (text != texts_[static_cast<std::size_t>(i)]) {
                texts_[static_cast<std::size_t>(i)] = text;
                item.mask |= TVIF_TEXT;
                item.pszText = text.data();
            }
            SendMessageW(w, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        const TTreeNode* selected = tree_.Selected();
        SendMessageW(
            w, TVM_SELECTITEM, TVGN_CARET,
            reinterpret_cast<LPARAM>(selected ? items_[static_cast<std::size_t>(selected->Index())] : nullptr));
        syncing_ = false;
    }

    LRESULT Notify(const NMHDR& header, bool& handled) override {
        handled = false;
        switch (header.code) {
        case TVN_SELCHANGEDW: {
            if (syncing_) return 0;
            const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
            tree_.NodeClicked(NodeOf(change.itemNew.hItem));
            return 0;
        }
        case TVN_ENDLABELEDITW: {
            const auto& edit = reinterpret_cast<const NMTVDISPINFOW&>(header);
            handled = true;
            if (!edit.item.pszText) return FALSE; // cancelled
            TTreeNode* node = NodeOf(edit.item.hItem);
            const std::string text = Utf8(edit.item.pszText);
            // The model keeps the new text or refuses it; the tree shows the model's.
            const bool kept = tree_.NodeRenamed(node, text);
            // Storing the model's text rather than the typed one makes the next sync send the
            // model's version if the two differ.
            if (kept) texts_[static_cast<std::size_t>(node->Index())] = Wide(node->Text());
            return kept ? TRUE : FALSE;
        }
        case NM_SETFOCUS:
            // Taking the focus is what selects the first node, in the model.
            if (TForm* form = tree_.ParentForm()) form->SetActiveControl(&tree_);
            tree_.Enter(TFocusCause::Keyboard);
            return 0;
        default:
            return 0;
        }
    }

private:
    void SetImages(const TImageList& list) {
        // The list is sized in pixels and made with room for the model's picture count.
        images_ = ImageList_Create(Px(list.Width), Px(list.Height), ILC_COLOR32 | ILC_MASK, list.Count(), 0);
        for (int i = 0; i < list.Count(); ++i)
            if (HICON icon = IconOf(std::vector<std::string>{list.Picture(i)}, Px(list.Width)))
                ImageList_AddIcon(images_, icon);
        SendMessageW(Window(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
    }

    // Searches items_ linearly. An item whose index is no longer within the model's count, or one
    // the tree does not hold, gives null.
    TTreeNode* NodeOf(HTREEITEM item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item && static_cast<int>(i) < tree_.Count()) return tree_.Item(static_cast<int>(i));
        return nullptr;
    }

    TTreeView& tree_;
    // Owned by the peer and destroyed with it.
    HIMAGELIST images_ = nullptr;
    std::vector<HTREEITEM> items_;
    std::vector<std::wstring> texts_;
    bool syncing_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TTreeView& c, HWND parent) {
    return std::make_unique<TreePeer>(c, parent);
}

} // namespace vcl::win32
