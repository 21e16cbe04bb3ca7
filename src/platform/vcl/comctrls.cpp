/*
 * Lays out tool bars and drives page controls. A tool bar packs its controls from left to right. A
 * page control finds its pages among its child controls each time they are asked for and keeps one
 * active page. It moves between pages by tab index, and only a tab selection fires OnChange.
 */
#include "platform/vcl/comctrls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/runtime.h"

namespace vcl {

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    // A new tool bar stands along the top edge at its default height.
    SetAlign(TAlign::Top);
    SetBounds(0, 0, 150, 32);
}

// Only Left moves; each control keeps its own Top and height.
void TToolBar::ArrangeControls() {
    int x = 0;
    for (TControl* c : Controls()) {
        c->SetLeft(x);
        x += c->Width();
    }
}

} // namespace vcl

namespace vcl {

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const {
    TPageControl* control = PageControl();
    if (!control) return -1;
    auto pages = control->Pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == this) return static_cast<int>(i);
    return -1;
}

std::vector<TTabSheet*> TPageControl::Pages() const {
    std::vector<TTabSheet*> pages;
    for (TControl* c : Controls())
        if (auto* page = dynamic_cast<TTabSheet*>(c)) pages.push_back(page);
    return pages;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == active_) return;
    // A page that belongs to another control is refused with EInvalidOperation.
    if (page && page->PageControl() != this)
        throw EInvalidOperation("Tab sheet " + page->Name + " is not a page of " + Name);
    active_ = page;
    Changed();
}

void TPageControl::TabSelected(int index) {
    auto pages = Pages();
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size() ||
        pages[static_cast<std::size_t>(index)] == active_)
        return;
    SetActivePage(pages[static_cast<std::size_t>(index)]);
    // OnChange fires only when a tab actually changes the page, not when code calls SetActivePage.
    if (OnChange) OnChange(this);
}

void TPageControl::SelectNextPage(bool forward) {
    const auto pages = Pages();
    const int count = static_cast<int>(pages.size());
    if (count == 0) return;
    // Without a shown page, forward starts at the first and backward at the last.
    const int from = active_ ? ActivePageIndex() : forward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        // Example with 4 pages, page 3 active, going backward: the index runs (3+3)%4=2, then 1,
        // 0, 3. With no active page, going backward starts from 0, so the first candidate is 3,
        // the last page.
        const int index = (from + (forward ? step : count - step)) % count;
        const TTabSheet* page = pages[static_cast<std::size_t>(index)];
        if (page->Visible() && page->Enabled()) {
            TabSelected(index);
            return;
        }
    }
}

void TPageControl::AddChild(TComponent* child) {
    TWinControl::AddChild(child);
    // Pages fill the area inside the tabs.
    if (auto* page = dynamic_cast<TTabSheet*>(child)) {
        TRect r = ClientRect();
        page->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        // The first page added becomes active without a Changed call.
        if (!active_) active_ = page;
    }
}

} // namespace vcl
