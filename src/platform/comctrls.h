#pragma once
// Tool bars: a row of buttons and other controls along the top of a window.
#include "platform/controls.h"

namespace vcl {

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
    int ButtonHeight = 22;
    int ButtonWidth = 23;
    bool Flat = false;
    // No edge lines around the bar when EdgeBorders is the empty set.
    bool EdgeBorders = true;
    void SetProperty(const std::string& name, const DfmValue& value) override;
};

} // namespace vcl
