#pragma once
// Tool bars (a row of buttons along the top of a window) and page controls
// (pages of controls, one shown at a time, chosen by their tabs).
#include <string>
#include <vector>

#include "platform/vcl/controls.h"

namespace vcl {

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
    int ButtonHeight = 22;
    int ButtonWidth = 23;
    bool Flat = false;
    // No edge lines around the bar when EdgeBorders is the empty set.
    bool EdgeBorders = true;
    // Gives each control a slot as wide as itself, left to right in order and
    // without gaps; an invisible control keeps its slot.
    void ArrangeControls();
    void Loaded() override { ArrangeControls(); }
};

class TPageControl;

// One page of a page control; its caption is the tab's text.
class TTabSheet : public TWinControl {
public:
    using TWinControl::TWinControl;
    TPageControl* PageControl() const;
    int PageIndex() const;
};

class TPageControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    // The pages in description order.
    std::vector<TTabSheet*> Pages() const;
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
    TNotifyEvent OnChange;

    // A person chose the page with this index on its tab.
    void TabSelected(int index);
    // Ctrl+Tab (forward) and Ctrl+Shift+Tab: the next page a person can use,
    // round from the last to the first, chosen as its tab would be.
    void SelectNextPage(bool forward);

    // The area of the pages, inside the tabs and the border.
    TRect ClientRect() const override { return {4, 24, Width() - 4, Height() - 4}; }
    void AddChild(TComponent* child) override;

private:
    TTabSheet* active_ = nullptr;
};

} // namespace vcl
