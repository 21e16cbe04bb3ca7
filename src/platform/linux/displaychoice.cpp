#include "platform/linux/displaychoice.h"

#include <cstdlib>

namespace vcl {

void PreferX11OnWayland() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("QT_QPA_PLATFORM") && set("WAYLAND_DISPLAY") && set("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::string MissingDisplayMessage() {
    std::string platform = Env("QT_QPA_PLATFORM");
    // Off-screen and remote platforms need no display; Wayland finds its default socket itself.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return "";
    if (!Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty()) return "";
    return "tolvane: no display to show the program on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

std::string UnreachableDisplayMessage() {
    std::string name = Env("DISPLAY");
    if (name.empty() || Env("QT_QPA_PLATFORM").rfind("wayland", 0) == 0) name = Env("WAYLAND_DISPLAY");
    if (name.empty()) return "tolvane: cannot open a display (DISPLAY is not set)";
    return "tolvane: cannot open the display \"" + name + "\"";
}

} // namespace vcl
