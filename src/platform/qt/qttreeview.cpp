// Peers of tree views.
#include <QEvent>
#include <QPixmap>
#include <QTreeWidget>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imagelist.h"
#include "platform/vcl/treeview.h"

namespace vcl::qt {

namespace {

// Shows a TTreeView's nodes as the flat, one-column list of top-level items of a QTreeWidget.
// SyncState copies the model into the view. The view's signals go back to the model through
// Application->SafeCall. syncing_ keeps SyncState's own changes from being reported back as user
// actions.
class TreePeer final : public ControlPeer {
public:
    TreePeer(TTreeView& tree, QWidget* parent) : ControlPeer(new QTreeWidget(parent)), tree_(tree) {
        QTreeWidget* view = View();
        view->setHeaderHidden(true);
        view->setRootIsDecorated(false);
        view->setColumnCount(1);
        view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        QObject::connect(view, &QTreeWidget::currentItemChanged, view, [this](QTreeWidgetItem* item) {
            // SyncState's setCurrentItem fires this signal too, and without this check it would be
            // reported to the model as a click.
            if (syncing_) return;
            TTreeNode* node = NodeOf(item);
            Application->SafeCall([this, node] { tree_.NodeClicked(node); });
        });
        QObject::connect(view, &QTreeWidget::itemChanged, view, [this](QTreeWidgetItem* item) {
            if (syncing_) return;
            TTreeNode* node = NodeOf(item);
            std::string text = FromQ(item->text(0));
            // SafeCall calls the lambda directly, so capturing the local text by reference stays
            // valid.
            Application->SafeCall([this, node, &text] {
                // When the model refuses the new name, SyncState writes the node's text back into
                // the edited item.
                if (!tree_.NodeRenamed(node, text)) SyncState();
            });
        });
        WatchEvents();
    }

    void SyncState() override {
        QTreeWidget* view = View();
        syncing_ = true;
        view->setIndentation(tree_.Indent);
        while (view->topLevelItemCount() > tree_.Count()) delete view->takeTopLevelItem(view->topLevelItemCount() - 1);
        while (view->topLevelItemCount() < tree_.Count()) view->addTopLevelItem(new QTreeWidgetItem());
        for (int i = 0; i < tree_.Count(); ++i) {
            TTreeNode* node = tree_.Item(i);
            QTreeWidgetItem* item = view->topLevelItem(i);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (!tree_.ReadOnly) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            QString text = ToQ(node->Text());
            // The text is compared first so that unchanged items are not rewritten.
            if (item->text(0) != text) item->setText(0, text);
            // The selected node shows its SelectedIndex picture and every other node shows its
            // ImageIndex picture, so each sync refreshes both.
            item->setIcon(0, Picture(node == tree_.Selected() ? node->SelectedIndex : node->ImageIndex));
        }
        TTreeNode* selected = tree_.Selected();
        // This relies on a node's Index() being its position among the top-level items, as the
        // loop above builds them.
        view->setCurrentItem(selected ? view->topLevelItem(selected->Index()) : nullptr);
        syncing_ = false;
    }

    bool Event(QEvent& event) override {
        // Taking the focus is what selects the first node, in the model; the
        // view then takes the focus as it would.
        if (event.type() == QEvent::FocusIn) {
            Application->SafeCall([this] {
                if (TForm* form = tree_.ParentForm()) form->SetActiveControl(&tree_);
                tree_.Enter(TFocusCause::Keyboard);
            });
        }
        // Returning false lets the view still handle the event itself.
        return false;
    }

private:
    QTreeWidget* View() const { return static_cast<QTreeWidget*>(Widget()); }

    TTreeNode* NodeOf(QTreeWidgetItem* item) const {
        // A null item, or one that is not top-level, gives -1. The range check then also rejects
        // items past the model's count, so the result is null.
        int index = item ? View()->indexOfTopLevelItem(item) : -1;
        return index >= 0 && index < tree_.Count() ? tree_.Item(index) : nullptr;
    }

    QIcon Picture(int index) const {
        const TImageList* images = tree_.Images();
        // With no image list, or with an empty picture name, the item gets an empty icon.
        if (!images) return {};
        std::string name = images->Picture(index);
        if (name.empty()) return {};
        return ToQIcon(TIcon({name}));
    }

    TTreeView& tree_;
    bool syncing_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TTreeView& c, QWidget* parent) {
    return std::make_unique<TreePeer>(c, parent);
}

} // namespace vcl::qt
