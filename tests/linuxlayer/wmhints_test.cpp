// What each kind of frame asks of the window manager.
#include <gtest/gtest.h>

#include "platform/linux/wmhints.h"
#include "platform/vcl/forms.h"
#include "support/formreader.h"

using lnx::MotifHints;

namespace {

// One row of the table: property lines spliced into a form, with the exact Motif function and
// decoration bits that form must produce.
struct FrameCase {
    // Each property line is indented and ends in a newline, because it is placed between the
    // "object F: TForm" line and the "end" line.
    const char* description; // the form's frame settings
    std::uint32_t functions;
    std::uint32_t decorations;
};

class FrameHints : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameHints, AskForExactlyTheFormsBorderIcons) {
    formreader::TReadForm form;
    // The case is wrapped as a whole form, so the frame settings are parsed the way a stored form
    // would be.
    form.LoadFromDescription(std::string("object F: TForm\n") + GetParam().description + "end\n");
    MotifHints h = lnx::MotifHintsFor(form);
    // Both mask bits are expected in every case, including bsNone whose decorations are 0, so an
    // empty decoration set is still sent as a request.
    EXPECT_EQ(h.flags, MotifHints::FlagFunctions | MotifHints::FlagDecorations);
    EXPECT_EQ(h.functions, GetParam().functions) << GetParam().description;
    EXPECT_EQ(h.decorations, GetParam().decorations) << GetParam().description;
}

// Short names let each case read as a bit union; for example, a dialog with only biSystemMenu
// expects Move | Close.
constexpr std::uint32_t Move = MotifHints::FuncMove, Close = MotifHints::FuncClose, Resize = MotifHints::FuncResize,
                        Min = MotifHints::FuncMinimize, Max = MotifHints::FuncMaximize;
constexpr std::uint32_t Border = MotifHints::DecorBorder, Title = MotifHints::DecorTitle, Menu = MotifHints::DecorMenu,
                        Handle = MotifHints::DecorResizeHandle, MinBox = MotifHints::DecorMinimize,
                        MaxBox = MotifHints::DecorMaximize;

// In this table only bsSizeable gets Resize and the resize handle, a bsDialog never gets minimise
// or maximise, and biMinimize or biMaximize without biSystemMenu adds nothing beyond Move and a
// titled border.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameHints,
    ::testing::Values(
        // the about box and the dock bar: a caption bar and nothing else
        FrameCase{"  BorderStyle = bsSingle\n  BorderIcons = []\n", Move, Border | Title},
        // the dialogs: a close box only
        FrameCase{"  BorderStyle = bsDialog\n  BorderIcons = [biSystemMenu]\n", Move | Close, Border | Title | Menu},
        FrameCase{"  BorderStyle = bsDialog\n  BorderIcons = [biSystemMenu, biMinimize, biMaximize]\n", Move | Close,
                  Border | Title | Menu},
        // minimise and maximise boxes need the system menu
        FrameCase{"  BorderStyle = bsSingle\n  BorderIcons = [biMinimize, biMaximize]\n", Move, Border | Title},
        FrameCase{"  BorderStyle = bsSingle\n  BorderIcons = [biSystemMenu, biMinimize]\n", Move | Close | Min,
                  Border | Title | Menu | MinBox},
        FrameCase{"  BorderStyle = bsSizeable\n", Move | Close | Min | Max | Resize,
                  Border | Title | Menu | MinBox | MaxBox | Handle},
        FrameCase{"  BorderStyle = bsToolWindow\n", Move | Close, Border | Title | Menu},
        FrameCase{"  BorderStyle = bsNone\n", Move, 0}));

} // namespace
