#include "platform/qt/traymenu.h"

#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/windowsystem.h"

namespace vcl::qt {

namespace {

void Describe(const TMenuItem& parent, std::string& out) {
    for (const TMenuItem* item : parent.Items()) {
        out += item->Caption;
        out += '\0';
        out += static_cast<char>('0' + item->Visible + 2 * item->Enabled + 4 * item->Checked);
        if (!item->Items().empty()) {
            out += '(';
            Describe(*item, out);
            out += ')';
        }
    }
}

// Qt hands an exported item's text to DBusMenu with only its first "&" turned
// into the "_" that marks the accelerator there; "&&" and "_" pass unchanged.
// So give Qt the caption as DBusMenu should show it: literal "&" single,
// literal "_" doubled, one "&" before the accelerator letter.
QString ExportedText(const std::string& caption) {
    std::string text;
    bool marked = false;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        char c = caption[i];
        if (c == '&' && i + 1 < caption.size()) {
            if (caption[i + 1] == '&') {
                text += '&';
                ++i;
            } else if (!marked && text.find('&') == std::string::npos) {
                text += '&'; // Qt turns this one into the accelerator mark
                marked = true;
            }
            continue;
        }
        text += c;
        if (c == '_') text += '_';
    }
    return ToQ(text);
}

} // namespace

void FillMenu(QMenu& menu, const TMenuItem& parent, std::map<QAction*, TMenuItem*>& actions, MenuUse use) {
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible && use == MenuUse::Popup) continue;
        const QString text = use == MenuUse::Popup ? ToQ(item->Caption) : ExportedText(item->Caption);
        QAction* action;
        if (item->IsSeparator()) {
            action = menu.addSeparator();
        } else if (!item->Items().empty()) {
            QMenu* sub = menu.addMenu(text);
            FillMenu(*sub, *item, actions, use);
            action = sub->menuAction();
        } else {
            action = menu.addAction(text);
            if (item->Checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            actions[action] = item;
        }
        action->setEnabled(item->Enabled);
        action->setVisible(item->Visible);
    }
}

TrayMenuMirror::TrayMenuMirror() {
    // The host asks before it shows the menu: the chance to catch up with the model.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { Sync(model_); });
    QObject::connect(&menu_, &QMenu::triggered, &menu_, [this](QAction* action) {
        auto it = actions_.find(action);
        if (it == actions_.end()) return;
        TMenuItem* item = it->second;
        GetWindowSystem().PostMessage([item] { Application->SafeCall([item] { item->Click(); }); });
    });
}

void TrayMenuMirror::Sync(const TPopupMenu* model) {
    std::string shape;
    if (model) Describe(model->Items(), shape);
    if (model == model_ && shape == shape_ && !menu_.isEmpty()) return;
    model_ = model;
    shape_ = std::move(shape);
    menu_.clear();
    for (QMenu* sub : menu_.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete sub;
    actions_.clear();
    if (model) FillMenu(menu_, model->Items(), actions_, MenuUse::Export);
}

} // namespace vcl::qt
