#include "platform/linux/displaychoice.h"

#include <cstdlib>

#include "platform/linux/names.h"

namespace lnx {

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

std::string PlatformFailureMessage(const std::vector<std::string>& qtSaid, const std::string& qtFinal) {
    // The platform Qt tried: as its messages name it (Qt may choose one itself,
    // Wayland in a Wayland session), else as chosen, else X11, Qt's default.
    std::string platform = Env("QT_QPA_PLATFORM");
    const std::string named = "Qt platform plugin \"";
    for (const std::string& said : qtSaid)
        if (auto at = said.find(named); at != std::string::npos) {
            auto end = said.find('"', at + named.size());
            if (end != std::string::npos) platform = said.substr(at + named.size(), end - at - named.size());
        }
    if (platform.empty()) platform = "xcb";
    const std::string display = Env("DISPLAY");
    for (const std::string& said : qtSaid)
        if (platform.rfind("xcb", 0) == 0 && said.rfind("could not connect to display", 0) == 0 && !display.empty())
            return "tolvane: cannot open the display \"" + display + "\"";
    std::string why;
    for (const std::string& said : qtSaid) {
        if (said.empty()) continue;
        if (!why.empty()) why += why.back() == '.' ? " " : "; ";
        why += said;
    }
    // The final word starts with the same sentence whatever went wrong; what
    // follows it names the plug-ins there are, which helps with a misspelt name.
    const std::string::size_type available = qtFinal.find("Available platform plugins are:");
    if (available != std::string::npos) {
        std::string list = qtFinal.substr(available);
        while (!list.empty() && (list.back() == '\n' || list.back() == ' ')) list.pop_back();
        if (!why.empty()) why += why.back() == '.' ? " " : ". ";
        why += list;
    }
    if (why.empty()) why = "no reason given";
    for (char& c : why)
        if (c == '\n') c = ' ';
    return "tolvane: cannot start Qt's platform \"" + platform + "\": " + why;
}

} // namespace lnx
