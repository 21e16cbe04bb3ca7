#pragma once
// Buttons with pictures: speed buttons (tool-bar buttons that take no focus)
// and push buttons with a glyph.
#include <string>
#include <utility>

#include "platform/vcl/stdctrls.h"

namespace vcl {

// A button picture: one of the program's pictures (named by its XPM file,
// see pictures.h) holding NumGlyphs square images side by side (normal, then
// disabled).
struct TGlyph {
    std::string Resource;
    int NumGlyphs = 1;
    bool Empty() const { return Resource.empty(); }
};

class TSpeedButton : public TControl {
public:
    using TControl::TControl;
    bool Flat = false; // no raised border until the pointer is over it
    const TGlyph& Glyph() const { return glyph_; }
    void SetGlyph(TGlyph glyph) { glyph_ = std::move(glyph); }

private:
    TGlyph glyph_;
};

class TBitBtn : public TButton {
public:
    using TButton::TButton;
    const TGlyph& Glyph() const { return glyph_; }
    void SetGlyph(TGlyph glyph) { glyph_ = std::move(glyph); }

private:
    TGlyph glyph_;
};

} // namespace vcl
