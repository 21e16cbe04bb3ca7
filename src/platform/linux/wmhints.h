#pragma once
// What a form asks of an X window manager: which functions and which parts of
// the frame it may have, as the Motif hints every common window manager reads.
#include <cstdint>

#include "platform/linux/names.h"

namespace vcl {
class TForm;
}

namespace lnx {

struct MotifHints {
    enum : std::uint32_t { FlagFunctions = 1, FlagDecorations = 2 };
    enum : std::uint32_t { FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
    enum : std::uint32_t {
        DecorBorder = 2,
        DecorResizeHandle = 4,
        DecorTitle = 8,
        DecorMenu = 16,
        DecorMinimize = 32,
        DecorMaximize = 64
    };
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    bool operator==(const MotifHints&) const = default;
};

// Exactly the border icons the form has: a dialog frame offers no minimise or
// maximise, a fixed frame no resizing, and no system menu means no close box.
MotifHints MotifHintsFor(const TForm& form);

} // namespace lnx
