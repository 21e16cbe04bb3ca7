#pragma once
// Popup menus and their items.
#include <string>
#include <vector>

#include "platform/vcl/classes.h"

namespace vcl {

class TMenuItem : public TComponent {
public:
    using TComponent::TComponent;
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    TNotifyEvent OnClick;

    bool IsSeparator() const { return Caption == "-"; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    void Add(TMenuItem* item);
    // The item was chosen: fires OnClick, unless the item or a submenu it sits
    // in is hidden or disabled. No menu offers such an item, but a menu drawn
    // by another process (a panel's copy over D-Bus) can still report it.
    void Click();
    // Shown and enabled, and so is every submenu above it.
    bool CanBeChosen() const;

    void AddChild(TComponent* child) override;

private:
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    TMenuItem& Items() { return root_; }
    const TMenuItem& Items() const { return root_; }
    bool AutoPopup = true;

    // Shows the menu with its left edge at the screen point and returns when it
    // is closed; the chosen item's OnClick then runs from the message loop.
    void Popup(int x, int y);

    void AddChild(TComponent* child) override;

private:
    TMenuItem root_;
};

} // namespace vcl
