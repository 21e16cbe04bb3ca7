/*
 * Finds and presses what Alt with a letter, Enter and Ctrl+Tab reach by walking the model's
 * control tree, not a backend's. Find collects matches depth first, with children in tab order.
 * AcceleratedControl picks one by the previous hit, and PressAccelerated acts on it.
 */
#include "platform/vcl/keyboard.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

namespace vcl {

namespace {

bool Usable(const TControl& c) { return c.Visible() && c.Enabled(); }

bool TakesAccelerator(const TControl& c) {
    return dynamic_cast<const TButton*>(&c) || dynamic_cast<const TSpeedButton*>(&c) ||
           dynamic_cast<const TCheckBox*>(&c) || dynamic_cast<const TRadioButton*>(&c);
}

int Lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// Children by tab order; those without one (speed buttons, labels) keep the
// order of the description after them.
std::vector<TControl*> InTabOrder(const TWinControl& parent) {
    std::vector<TControl*> order = parent.Controls();
    std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
        // A negative tab order ranks as 1 << 30, after every real one; the stable sort keeps those
        // controls in description order.
        auto rank = [](const TControl* c) { return c->TabOrder() >= 0 ? c->TabOrder() : 1 << 30; };
        return rank(a) < rank(b);
    });
    return order;
}

void Find(const TWinControl& parent, int letter, std::vector<TControl*>& found) {
    // A page control's tabs are matched first, and then only its active page is searched, so
    // controls on other pages never match.
    if (auto* pages = dynamic_cast<const TPageControl*>(&parent)) {
        for (TTabSheet* page : pages->Pages())
            if (Usable(*page) && Lower(AcceleratorOf(page->Caption())) == letter) found.push_back(page);
        TTabSheet* shown = pages->ActivePage();
        if (shown && Usable(*shown)) Find(*shown, letter, found);
        return;
    }
    for (TControl* c : InTabOrder(parent)) {
        if (!Usable(*c)) continue;
        if (TakesAccelerator(*c) && Lower(AcceleratorOf(c->Caption())) == letter) found.push_back(c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) Find(*w, letter, found);
    }
}

} // namespace

AcceleratorHit AcceleratedControl(TWinControl& root, char letter, const TControl* previous) {
    // Only letters and digits can reach anything.
    if (!std::isalnum(static_cast<unsigned char>(letter))) return {};
    std::vector<TControl*> found;
    Find(root, Lower(letter), found);
    if (found.empty()) return {};
    auto after = std::find(found.begin(), found.end(), previous);
    // With found = [A, B, C], previous B gives C and previous C wraps round to A. A previous that
    // is null or not in the list gives A.
    TControl* next = after == found.end() || after + 1 == found.end() ? found.front() : *(after + 1);
    return {next, found.size() > 1};
}

void PressAccelerated(const AcceleratorHit& hit) {
    if (!hit.control) return;
    // A tab is selected even when its letter is shared; any other control is clicked only when its
    // letter is its own.
    if (auto* page = dynamic_cast<TTabSheet*>(hit.control)) {
        if (TPageControl* pages = page->PageControl()) pages->TabSelected(page->PageIndex());
        return;
    }
    if (!hit.shared) hit.control->Click();
}

bool FocusedByAccelerator(const TControl& control) {
    return dynamic_cast<const TButton*>(&control) || dynamic_cast<const TCheckBox*>(&control) ||
           dynamic_cast<const TRadioButton*>(&control);
}

bool PressEnter(TForm& form, TControl* focused) {
    // A focused button that is hidden or disabled falls through to the default button.
    if (auto* button = dynamic_cast<TButton*>(focused); button && Usable(*button)) {
        button->Click();
        return true;
    }
    return form.PressDefaultButton();
}

TPageControl* PageControlAround(TControl* focused) {
    // The walk starts at the focused control itself, then goes up through its parents.
    for (TControl* c = focused; c; c = c->Parent())
        if (auto* pages = dynamic_cast<TPageControl*>(c)) return pages;
    return nullptr;
}

} // namespace vcl
