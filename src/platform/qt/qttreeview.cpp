// Peers of tree views.
#include <QFocusEvent>
#include <QPixmap>
#include <QTreeWidget>

#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imagelist.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/treeview.h"

namespace vcl::qt {

namespace {

class TreeWidget : public QTreeWidget, public ControlPeer {
public:
    TreeWidget(TTreeView& tree, QWidget* parent) : QTreeWidget(parent), tree_(tree) {
        setHeaderHidden(true);
        setRootIsDecorated(false);
        setColumnCount(1);
        setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (syncing_) return;
            TTreeNode* node = NodeOf(item);
            Application->SafeCall([this, node] { tree_.NodeClicked(node); });
        });
        connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
            if (syncing_) return;
            TTreeNode* node = NodeOf(item);
            std::string text = FromQ(item->text(0));
            Application->SafeCall([this, node, &text] {
                if (!tree_.NodeRenamed(node, text)) SyncState();
            });
        });
    }

    void SyncState() override {
        syncing_ = true;
        setIndentation(tree_.Indent);
        while (topLevelItemCount() > tree_.Count()) delete takeTopLevelItem(topLevelItemCount() - 1);
        while (topLevelItemCount() < tree_.Count()) addTopLevelItem(new QTreeWidgetItem());
        for (int i = 0; i < tree_.Count(); ++i) {
            TTreeNode* node = tree_.Item(i);
            QTreeWidgetItem* item = topLevelItem(i);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (!tree_.ReadOnly) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            QString text = ToQ(node->Text());
            if (item->text(0) != text) item->setText(0, text);
            item->setIcon(0, Picture(node == tree_.Selected() ? node->SelectedIndex : node->ImageIndex));
        }
        TTreeNode* selected = tree_.Selected();
        setCurrentItem(selected ? topLevelItem(selected->Index()) : nullptr);
        syncing_ = false;
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        // Taking the focus is what selects the first node, in the model.
        Application->SafeCall([this] {
            if (TForm* form = tree_.ParentForm()) form->SetActiveControl(&tree_);
            tree_.Enter();
        });
        QTreeWidget::focusInEvent(event);
    }

private:
    TTreeNode* NodeOf(QTreeWidgetItem* item) const {
        int index = item ? indexOfTopLevelItem(item) : -1;
        return index >= 0 && index < tree_.Count() ? tree_.Item(index) : nullptr;
    }

    QIcon Picture(int index) const {
        const TImageList* images = tree_.Images();
        if (!images) return {};
        std::string name = images->Picture(index);
        if (name.empty()) return {};
        return ToQIcon(TIcon({name}));
    }

    TTreeView& tree_;
    bool syncing_ = false;
};

} // namespace

QWidget* MakeTreeViewPeer(TControl& control, QWidget* parent) {
    if (auto* tree = dynamic_cast<TTreeView*>(&control)) return new TreeWidget(*tree, parent);
    return nullptr;
}

} // namespace vcl::qt
