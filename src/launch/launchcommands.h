#pragma once
// The table of launch commands, made from the rows in launchrows.h, and the
// checks that hold it and Form1.dfm in step when the program is built: a row
// whose item does not exist does not compile, nor one whose handler the
// description does not bind to that item alone ('DesignSendersOf_NameClick'
// is not a member of TForm1 when no component runs it); an item whose OnClick
// names a handler no row gives does not compile either.
#include <array>
#include <tuple>
#include <type_traits>

#include "launch/launch.h"
#include "launch/launchrows.h"
#include "shell/mainwindow.h"

#define TOLVANE_LAUNCH_COMMAND(item, row, setting, program, parameter)                                                 \
    LaunchCommand{&TForm1::item, row, setting, program, parameter},
inline constexpr auto kLaunchCommands = std::to_array<LaunchCommand>({TOLVANE_LAUNCH_ROWS(TOLVANE_LAUNCH_COMMAND)});
#undef TOLVANE_LAUNCH_COMMAND

namespace launchcheck {

using Item = decltype(LaunchCommand::item);

// The components the description binds to a row's handler are that row's
// item and nothing else.
template <class Senders>
constexpr bool OnlyFrom(const Senders& senders, Item item) {
    return std::apply(
        [item](auto... sender) {
            if constexpr (sizeof...(sender) != 1)
                return false;
            else
                return ((std::is_same_v<decltype(sender), Item> && sender == item) && ...);
        },
        senders);
}

#define TOLVANE_LAUNCH_CHECK(item, ...)                                                                                \
    static_assert(OnlyFrom(TForm1::DesignSendersOf_##item##Click, &TForm1::item),                                      \
                  "in Form1.dfm, " #item "Click must be the OnClick of " #item " and of no other component, "          \
                  "as its row in launchrows.h says");
TOLVANE_LAUNCH_ROWS(TOLVANE_LAUNCH_CHECK)
#undef TOLVANE_LAUNCH_CHECK

} // namespace launchcheck

// The row an item runs, found when the program is built.
consteval const LaunchCommand& LaunchRowOf(launchcheck::Item item) {
    for (const LaunchCommand& c : kLaunchCommands)
        if (c.item == item) return c;
    throw "no row";
}
