// The tray: the shell's icons of the backend's window, and their clicks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/application.h"
#include "platform/win32/tray.h"

namespace {

class Form : public vcl::TForm {
public:
    std::vector<rtl::TMessage> messages;
    void WndProc(rtl::TMessage& m) override { messages.push_back(m); }
};

// The shell's icons all belong to the backend's window; a click on one
// reaches the model's owner form as the icon's message, with its id and the
// mouse message, whether or not a task bar took the icon. An icon that is
// gone, or one that names no message, reaches nobody.
TEST(Win32Tray, TheTrayHandsAClickToItsOwnerAsTheIconsMessage) {
    vcl::TApplication application; // the owner's message goes through its dispatch boundary
    vcl::TrayIcons icons;
    vcl::win32::Tray tray(nullptr, 0x8002, icons);
    Form form;
    const vcl::TrayIcon icon{form.Handle(), 1006, true, 32868, 0, true, "Kestrun Tolvane!"};
    const vcl::TrayIcon silent{form.Handle(), 7, false, 0, 0, false, ""};
    for (const vcl::TrayIcon& each : {icon, silent}) {
        icons[{each.window, each.id}] = each;
        tray.Show(vcl::TrayChange::Add, each);
    }

    tray.Clicked(1, 517); // the shell's id of the first icon, a right button released
    tray.Clicked(2, 514); // the second names no message
    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_EQ(form.messages[0].Msg, 32868u);
    EXPECT_EQ(form.messages[0].WParam, 1006u);
    EXPECT_EQ(form.messages[0].LParam, 517);

    icons.erase({icon.window, icon.id});
    tray.Show(vcl::TrayChange::Delete, icon);
    tray.Clicked(1, 514);
    EXPECT_EQ(form.messages.size(), 1u);
}

} // namespace
