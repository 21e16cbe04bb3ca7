/*
 * Turns a form's border style and border icons into the Motif function and decoration bits. Flags
 * always announce both sets, so a frameless form gets zero decorations instead of the window
 * manager's default frame.
 */
#include "platform/linux/wmhints.h"

#include "platform/linux/names.h"
#include "platform/vcl/forms.h"

namespace lnx {

MotifHints MotifHintsFor(const TForm& form) {
    MotifHints h;
    h.flags = MotifHints::FlagFunctions | MotifHints::FlagDecorations;
    const TFormBorderStyle style = form.BorderStyle();
    // Moving is granted in every case, frameless forms included.
    h.functions = MotifHints::FuncMove;
    if (style == TFormBorderStyle::None) return h; // no frame at all
    h.decorations = MotifHints::DecorBorder | MotifHints::DecorTitle;
    const bool sizeable = style == TFormBorderStyle::Sizeable || style == TFormBorderStyle::SizeToolWin;
    if (sizeable) {
        h.functions |= MotifHints::FuncResize;
        h.decorations |= MotifHints::DecorResizeHandle;
    }
    if (form.HasBorderIcon(TBorderIcon::SystemMenu)) {
        h.functions |= MotifHints::FuncClose;
        h.decorations |= MotifHints::DecorMenu;
        // Minimise and maximise boxes belong to ordinary frames only, and need the system menu.
        const bool boxes = style == TFormBorderStyle::Single || style == TFormBorderStyle::Sizeable;
        if (boxes && form.HasBorderIcon(TBorderIcon::Minimize)) {
            h.functions |= MotifHints::FuncMinimize;
            h.decorations |= MotifHints::DecorMinimize;
        }
        if (boxes && form.HasBorderIcon(TBorderIcon::Maximize)) {
            h.functions |= MotifHints::FuncMaximize;
            h.decorations |= MotifHints::DecorMaximize;
        }
    }
    // For example, a Single form with the system menu and minimise gets functions 4+32+8=44 and
    // decorations 2+8+16+32=58.
    return h;
}

} // namespace lnx
