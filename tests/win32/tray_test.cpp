// The tray's table of icons. This file includes no Windows header, whose
// macros share the notification record's names.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/win/shellapi.h"
#include "platform/win32/tray.h"

namespace {

class Form : public vcl::TForm {
public:
    std::vector<rtl::TMessage> messages;
    void WndProc(rtl::TMessage& m) override { messages.push_back(m); }
};

// The shell's icons all belong to the backend's window; a click on one
// reaches the model's owner form as the record's message, with its id and
// the mouse message, whether or not a task bar took the icon.
TEST(Win32Tray, TheTrayHandsAClickToItsOwnerAsTheRecordsMessage) {
    vcl::TApplication application; // the owner's message goes through its dispatch boundary
    vcl::win32::Tray tray(nullptr, 0x8002);
    Form form;
    win::NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof data;
    data.hWnd = form.Handle();
    data.uID = 1006;
    data.uFlags = win::NIF_MESSAGE | win::NIF_TIP;
    data.uCallbackMessage = 32868;
    std::strcpy(data.szTip, "Kestrun Tolvane!");
    tray.Request(win::NIM_ADD, data);
    EXPECT_FALSE(tray.Request(win::NIM_ADD, data)); // already there
    win::NOTIFYICONDATAA other = data;
    other.uID = 7;
    EXPECT_FALSE(tray.Request(win::NIM_MODIFY, other)); // no such icon

    tray.Clicked(1, 517); // the shell's id of the first icon, a right button released
    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_EQ(form.messages[0].Msg, 32868u);
    EXPECT_EQ(form.messages[0].WParam, 1006u);
    EXPECT_EQ(form.messages[0].LParam, 517);

    tray.Request(win::NIM_DELETE, data);
    tray.Clicked(1, 514);
    EXPECT_EQ(form.messages.size(), 1u);
}

} // namespace
