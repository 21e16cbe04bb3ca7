#pragma once
// The keys a window answers as a whole rather than its focused control:
// Alt with a caption's "&" letter, Enter, and Ctrl+Tab through the pages.
// Every backend follows these rules, whatever its own controls would do.
#include "platform/vcl/controls.h"

namespace vcl {

class TPageControl;

// What Alt with a letter reaches (either case): the controls whose caption
// marks the letter with "&" and that a person can see and use, in tab order;
// a page control's tabs come before what its shown page holds, and only the
// shown page's controls count. Where several share the letter, each press
// reaches the one after the last press's (previous), round to the first.
struct AcceleratorHit {
    TControl* control = nullptr; // null: nothing has the letter
    bool shared = false;         // other controls have the letter too
};
AcceleratorHit AcceleratedControl(TWinControl& root, char letter, const TControl* previous = nullptr);

// Does what Alt with the control's letter does: a tab shows its page; a
// button, check box or radio button is clicked, unless the letter is shared,
// when it only takes the focus, so that a press never acts on a guess.
void PressAccelerated(const AcceleratorHit& hit);

// Whether the control takes the keyboard focus when its letter is pressed
// (a push button, check box or radio button does, a speed button and a tab
// do not).
bool FocusedByAccelerator(const TControl& control);

// Enter pressed while focused holds the focus (null for none): a push button
// with the focus is pressed, as Space presses it; otherwise the window's
// default button is, if it has one. False when Enter pressed nothing.
bool PressEnter(TForm& form, TControl* focused);

// The page control that Ctrl+Tab turns while focused holds the focus: the
// nearest one around it. Null when the focus is in no page control.
TPageControl* PageControlAround(TControl* focused);

} // namespace vcl
