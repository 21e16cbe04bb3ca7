#pragma once
// The popup menu's launch commands: one row each, keyed by the menu item that
// runs it. Form1.dfm names LaunchClick as the OnClick of each such item, and
// the checks below hold this table and the description in step when the
// program is built: a misspelt item does not compile, nor does an item that
// runs LaunchClick without exactly one row, nor a row whose item does not run it.
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "launch/launch.h"
#include "shell/mainwindow.h"

inline constexpr auto kLaunchCommands = std::to_array<LaunchCommand>({
    {&TForm1::KestrunRD1, "L1", "Browser", nullptr, "http://www.kestrun.example/"},
    {&TForm1::TolvaneHomePage1, "L2", "Browser", nullptr, "http://www.kestrun.example/Tolvane/"},
    {&TForm1::DownloadSite1, "L3", "Browser", nullptr, "http://www.download.com"},
    {&TForm1::NagFreeSite1, "L4", "Browser", nullptr, "http://www.freewarefiles.com"},
    {&TForm1::SharewareSite1, "L5", "Browser", nullptr, "http://www.tucows.com"},
    {&TForm1::Yahoo1, "L6", "Browser", nullptr, "http://www.yahoo.com"},
    {&TForm1::ZDNet1, "L7", "Browser", nullptr, "http://www.zdnet.com"},
    {&TForm1::Loadbrowser1, "L8", "Browser", nullptr, nullptr},
    {&TForm1::CheckEmail1, "L9", "Email", nullptr, nullptr},
    {&TForm1::ICQ1, "L10", "ICQ", nullptr, nullptr},
    {&TForm1::AOLBuddyList1, "L11", "AOL", nullptr, nullptr},
    {&TForm1::Telnet1, "L12", "Telnet", nullptr, nullptr},
    {&TForm1::MiscNet11, "L13", "NetApp", nullptr, nullptr},
    {&TForm1::Sendusfeedback1, "L14", nullptr, kFeedbackAddress, nullptr},
});

namespace launchcheck {

using Item = decltype(LaunchCommand::item);

// A component the description binds to LaunchClick is the item when it is a
// menu item at all.
template <class Sender>
constexpr bool Same(Sender sender, Item item) {
    if constexpr (std::is_same_v<Sender, Item>)
        return sender == item;
    else
        return false;
}

inline constexpr auto& kSenders = TForm1::DesignSendersOf_LaunchClick;

template <auto Sender>
struct HasOneRow {
    static constexpr int Rows() {
        int rows = 0;
        for (const LaunchCommand& c : kLaunchCommands) rows += Same(Sender, c.item) ? 1 : 0;
        return rows;
    }
    static_assert(Rows() == 1, "a menu item whose OnClick is LaunchClick in Form1.dfm needs exactly one row in "
                               "kLaunchCommands (the item is named in the instantiation above)");
    static constexpr bool ok = true;
};

constexpr bool BoundToLaunchClick(Item item) {
    return std::apply([item](auto... sender) { return (Same(sender, item) || ...); }, kSenders);
}

template <std::size_t Row>
struct RunsLaunchClick {
    static_assert(BoundToLaunchClick(kLaunchCommands[Row].item),
                  "this row of kLaunchCommands names a menu item whose OnClick in Form1.dfm is not LaunchClick (the "
                  "row's index is named in the instantiation above)");
    static constexpr bool ok = true;
};

template <std::size_t... I, std::size_t... Row>
consteval bool InStep(std::index_sequence<I...>, std::index_sequence<Row...>) {
    return (HasOneRow<std::get<I>(kSenders)>::ok && ...) && (RunsLaunchClick<Row>::ok && ...);
}

static_assert(InStep(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(kSenders)>>>{},
                     std::make_index_sequence<kLaunchCommands.size()>{}));

} // namespace launchcheck
