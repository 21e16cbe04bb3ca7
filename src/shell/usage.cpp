/*
 * Answers "--help" and "--version" with fixed texts before the program starts anything else. The
 * version line joins the build's TOLVANE_VERSION to the program's name at compile time.
 */
#include "shell/usage.h"

#include <cstring>

#ifndef TOLVANE_VERSION
// A build that defines no version prints "unknown" in its place.
#define TOLVANE_VERSION "unknown"
#endif

namespace {

constexpr const char* kVersion = "Kestrun Tolvane! " TOLVANE_VERSION "\n";

constexpr const char* kHelp = "Usage: tolvane [-ns]\n"
                              "A tray launcher for internet use: its icon in the notification area opens a menu\n"
                              "that starts your browser, e-mail and net programs, bookmarks and web searches.\n"
                              "\n"
                              "  -ns        start without showing the about box (any letter case)\n"
                              "  --help     print this help and exit\n"
                              "  --version  print the version and exit\n"
                              "\n"
                              "Only one copy runs per person and display: starting it again shows the\n"
                              "running copy's about box (not with -ns). Quit with \"Exit\" in the icon's menu.\n"
                              "Settings: $XDG_CONFIG_HOME/Kestrun/Tolvane.reg (~/.config when unset);\n"
                              "see tolvane(1) for its format.\n";

} // namespace

std::optional<std::string> UsageText(int argc, const char* const* argv) {
    // Index 0, the program's name, is skipped. The first matching word decides, so "--version
    // --help" prints only the version. Other words are ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return std::string(kHelp);
        if (std::strcmp(argv[i], "--version") == 0) return std::string(kVersion);
    }
    return std::nullopt;
}
