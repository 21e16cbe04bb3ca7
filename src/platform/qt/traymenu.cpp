/*
 * Builds a QMenu from a TMenuItem tree recursively and skips items that are not Visible. An item
 * with children becomes a submenu, and a separator becomes a separator. Every other item becomes
 * an action, checkable only when Checked.
 */
#include "platform/qt/traymenu.h"

#include "platform/qt/qtconvert.h"

namespace vcl::qt {

void FillMenu(QMenu& menu, const TMenuItem& parent, std::map<QAction*, TMenuItem*>& actions) {
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible) continue;
        const QString text = ToQ(item->Caption);
        QAction* action;
        if (item->IsSeparator()) {
            action = menu.addSeparator();
        } else if (!item->Items().empty()) {
            QMenu* sub = menu.addMenu(text);
            FillMenu(*sub, *item, actions);
            action = sub->menuAction();
        } else {
            action = menu.addAction(text);
            if (item->Checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            // Only plain actions are recorded, because separators and submenu titles are never
            // chosen.
            actions[action] = item;
        }
        action->setEnabled(item->Enabled);
    }
}

} // namespace vcl::qt
