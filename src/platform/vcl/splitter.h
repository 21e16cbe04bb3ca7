#pragma once
// Splitters: a bar between an aligned pane and the rest of its parent, dragged
// to resize the pane.
#include "platform/vcl/controls.h"

namespace vcl {

class TSplitter : public TControl {
public:
    explicit TSplitter(TComponent* owner);
    // Neither the pane nor what is left beside it gets smaller than this.
    int MinSize = 30;
    bool Beveled = false;

    // The pane it resizes: the control aligned to the same edge that it touches.
    TControl* Pane() const;
    // A person dragged the bar by `delta` pixels (positive: to the right or down).
    void Dragged(int delta);
};

} // namespace vcl
