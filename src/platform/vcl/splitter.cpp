/*
 * Resizes an aligned pane when its bar is dragged. Pane finds the visible sibling with the same
 * alignment whose edge touches the bar. Dragged then sets that pane's width or height within the
 * MinSize limits and has the parent realign its controls, so the bar and the client control
 * follow.
 */
#include "platform/vcl/splitter.h"

#include <algorithm>

namespace vcl {

TSplitter::TSplitter(TComponent* owner) : TControl(owner) { SetCursor(TCursor::HSplit); }

TControl* TSplitter::Pane() const {
    if (!Parent()) return nullptr;
    for (TControl* c : Parent()->Controls()) {
        if (c == this || c->Align() != Align() || !c->Visible()) continue;
        // A left or top pane ends where the bar starts; for right and bottom, the bar ends where
        // the pane starts.
        if (Align() == TAlign::Left && c->Left() + c->Width() == Left()) return c;
        if (Align() == TAlign::Top && c->Top() + c->Height() == Top()) return c;
        if (Align() == TAlign::Right && Left() + Width() == c->Left()) return c;
        if (Align() == TAlign::Bottom && Top() + Height() == c->Top()) return c;
    }
    return nullptr;
}

void TSplitter::Dragged(int delta) {
    TControl* pane = Pane();
    if (!pane || delta == 0) return;
    const bool horizontal = Align() == TAlign::Left || Align() == TAlign::Right;
    // Growing the pane takes room from the client-aligned control beside it.
    int room = 0;
    for (TControl* c : Parent()->Controls())
        if (c->Align() == TAlign::Client && c->Visible()) room = horizontal ? c->Width() : c->Height();
    const int grow = Align() == TAlign::Left || Align() == TAlign::Top ? delta : -delta;
    const int size = horizontal ? pane->Width() : pane->Height();
    // Example: a left pane 100 wide beside a 200-wide client, with MinSize 30, has an upper bound
    // of 270, so a drag of -80 asks for 20 and gets 30. The outer max keeps the bound at or above
    // MinSize when there is too little room.
    const int wanted = std::clamp(size + grow, MinSize, std::max(MinSize, size + room - MinSize));
    if (wanted == size) return;
    if (horizontal)
        pane->SetBounds(pane->Left(), pane->Top(), wanted, pane->Height());
    else
        pane->SetBounds(pane->Left(), pane->Top(), pane->Width(), wanted);
    Parent()->AlignControls();
}

} // namespace vcl
