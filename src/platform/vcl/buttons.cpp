#include "platform/vcl/buttons.h"

#include "platform/vcl/dfmreader.h"
#include "platform/rtl/exception.h"

namespace vcl {

bool TGlyph::SetProperty(std::string_view name, const DfmValue& value) {
    if (name == "Glyph") Resource = value.AsString(name);
    else if (name == "NumGlyphs") {
        int n = value.AsInt(name);
        if (n < 1 || n > 4) throw Exception("Property NumGlyphs: out of range");
        NumGlyphs = n;
    } else return false;
    return true;
}

void TSpeedButton::SetProperty(std::string_view name, const DfmValue& value) {
    if (glyph_.SetProperty(name, value)) return;
    if (name == "Flat") Flat = value.AsBool(name);
    else if (name == "Transparent") value.AsBool(name); // always drawn on its parent
    else TControl::SetProperty(name, value);
}

void TBitBtn::SetProperty(std::string_view name, const DfmValue& value) {
    if (glyph_.SetProperty(name, value)) return;
    TButton::SetProperty(name, value);
}

} // namespace vcl
