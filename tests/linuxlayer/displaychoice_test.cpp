// The platform choice in a Wayland session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/displaychoice.h"

namespace {
// A null value unsets the variable rather than setting it empty, so the tables can tell an unset
// variable from an empty one; setenv's last argument 1 overwrites an existing value.
void SetOrUnset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}
} // namespace

// By the table, the result is xcb only when WAYLAND_DISPLAY and DISPLAY are both non-empty and
// QT_QPA_PLATFORM is unset or empty. A platform already chosen, such as wayland, is kept. A
// missing or empty variable of either display kind leaves it unset or empty.
TEST(DisplayChoice, UsesX11OnlyInAWaylandSessionWithAnXServerAndNoChoiceMade) {
    struct Case {
        const char* wayland;
        const char* display;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"wayland-0", ":0", nullptr, "xcb"},
        {"wayland-0", ":0", "", "xcb"},
        {"wayland-0", ":0", "wayland", "wayland"},
        {"wayland-0", nullptr, nullptr, nullptr},
        {"wayland-0", "", nullptr, nullptr},
        {nullptr, ":0", nullptr, nullptr},
        {"", ":0", nullptr, nullptr},
    };
    // Every case sets all three variables, so nothing carries over from the case before it.
    for (const Case& c : cases) {
        SetOrUnset("WAYLAND_DISPLAY", c.wayland);
        SetOrUnset("DISPLAY", c.display);
        SetOrUnset("QT_QPA_PLATFORM", c.chosen);
        lnx::PreferX11OnWayland();
        const char* got = std::getenv("QT_QPA_PLATFORM");
        std::optional<std::string> g = got && *got ? std::optional<std::string>(got) : std::nullopt;
        std::optional<std::string> e = c.expected ? std::optional<std::string>(c.expected) : std::nullopt;
        EXPECT_EQ(g, e) << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-");
    }
    // The environment belongs to the whole process, so the variables are cleared for tests that
    // run after this one.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
}

// The line a failed platform start prints: the display only when the X11
// platform could not reach it, else the platform and what Qt said, in Qt's words.
TEST(DisplayChoice, APlatformThatFailsIsNamedWithQtsReason) {
    // This is Qt's closing fatal text. The expected messages keep only its last sentence, the list
    // of available plugins, placed after the reason.
    const std::string final =
        "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
        "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n";
    struct Case {
        const char* platform;
        const char* display;
        // These are Qt's earlier warnings, in the order they came. When several are quoted they
        // are joined with "; " and the last gets a full stop, as the second wayland case shows.
        std::vector<std::string> said;
        std::string expected;
    } cases[] = {
        {nullptr,
         ":7",
         {"could not connect to display :7", "Could not load the Qt platform plugin \"xcb\" in \"\" "
                                             "even though it was found."},
         "tolvane: cannot open the display \":7\""},
        {"xcb", ":7", {"could not connect to display :7"}, "tolvane: cannot open the display \":7\""},
        {"wayland",
         ":0",
         {"Could not find the Qt platform plugin \"wayland\" in \"\""},
         "tolvane: cannot start Qt's platform \"wayland\": Could not find the Qt platform plugin \"wayland\" in \"\". "
         "Available platform plugins are: minimal, offscreen, xcb."},
        {"wayland",
         ":0",
         {"Failed to create wl_display (No such file or directory)",
          "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."},
         "tolvane: cannot start Qt's platform \"wayland\": Failed to create wl_display (No such file or directory); "
         "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found. Available platform "
         "plugins are: minimal, offscreen, xcb."},
        {"xbc",
         ":0",
         {"Could not find the Qt platform plugin \"xbc\" in \"\""},
         "tolvane: cannot start Qt's platform \"xbc\": Could not find the Qt platform plugin \"xbc\" in \"\". "
         "Available platform plugins are: minimal, offscreen, xcb."},
        // Qt chose the platform itself (a Wayland session): named as Qt names it.
        {nullptr,
         nullptr,
         {"Could not find the Qt platform plugin \"wayland\" in \"\""},
         "tolvane: cannot start Qt's platform \"wayland\": Could not find the Qt platform plugin \"wayland\" in \"\". "
         "Available platform plugins are: minimal, offscreen, xcb."},
        // A display the X11 platform reached, and yet no platform: Qt's reason, not the display.
        {"xcb",
         ":0",
         {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         "tolvane: cannot start Qt's platform \"xcb\": Could not load the Qt platform plugin \"xcb\" in \"\" even "
         "though it was found. Available platform plugins are: minimal, offscreen, xcb."},
    };
    // Both variables are set before each call because the expected line depends on them. With
    // QT_QPA_PLATFORM unset and DISPLAY ":7", a "could not connect to display :7" warning gives
    // only the display line. With both unset, the platform name is taken from Qt's own warning.
    for (const Case& c : cases) {
        SetOrUnset("QT_QPA_PLATFORM", c.platform);
        SetOrUnset("DISPLAY", c.display);
        EXPECT_EQ(lnx::PlatformFailureMessage(c.said, final), c.expected) << (c.platform ? c.platform : "-");
    }
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
}
