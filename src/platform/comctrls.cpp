/*
 * A tool bar control. Its constructor aligns it to the top at 150 by 32, and SetProperty takes
 * four tool bar properties from a form file and hands every other name to TWinControl.
 */
#include "platform/comctrls.h"

#include "platform/dfmreader.h"
#include "platform/exception.h"

namespace vcl {

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    // A new tool bar stands along the top edge at its default height.
    SetProperty("Align", DfmValue{DfmValue::Kind::Ident, 0, "alTop", {}});
    SetBounds(0, 0, 150, 32);
}

void TToolBar::SetProperty(const std::string& name, const DfmValue& value) {
    if (name == "ButtonHeight") ButtonHeight = value.AsInt(name);
    else if (name == "ButtonWidth") ButtonWidth = value.AsInt(name);
    else if (name == "Flat") Flat = value.AsBool(name);
    else if (name == "EdgeBorders") {
        // Any edge name other than the four throws. EdgeBorders then keeps only whether the set
        // had any items.
        for (const std::string& edge : value.AsSet(name))
            if (edge != "ebLeft" && edge != "ebTop" && edge != "ebRight" && edge != "ebBottom")
                throw Exception("Unknown edge " + edge);
        EdgeBorders = !value.items.empty();
    } else TWinControl::SetProperty(name, value);
}

} // namespace vcl
