#pragma once
// Qt menus built from the model's popup menus, for the menu that pops up at
// the cursor.
#include <QMenu>
#include <map>

#include "platform/vcl/menus.h"

namespace vcl::qt {

// Adds the shown items below `parent` to `menu`, remembering which action
// stands for which item.
void FillMenu(QMenu& menu, const TMenuItem& parent, std::map<QAction*, TMenuItem*>& actions);

} // namespace vcl::qt
