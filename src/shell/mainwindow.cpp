#include "shell/mainwindow.h"

#include <cstring>

#include "dock/Dock.h"
#include "launch/Searchthenet.h"
#include "launch/launchcommands.h"
#include "platform/rtl/sysutils.h"
#include "platform/win/winuser.h"
#include "settings/Settingsform.h"
#include "settings/settingsstore.h"
#include "windows/Creditspage.h"
#include "windows/Egg1.h"
#include "windows/Ping.h"

using namespace vcl;
using namespace win;

// An error box shown while Form1 is being created keeps the tray menu
// working, before the other windows exist: their commands do nothing then.
static void ShowModalIfCreated(TForm* form) {
    if (form) form->ShowModal();
}

// ---- Start-up and the about box -------------------------------------------

bool NoSplashSwitchGiven() {
    // Every index, the program's own path at 0 included; several matches act as one.
    for (int i = 0; i <= ParamCount(); ++i)
        if (LowerCase(ParamStr(i)) == "-ns") return true;
    return false;
}

void TForm1::FormCreate(TObject*) {
    // The hide timer rests while the about box is hidden: each showing wakes
    // it, and its next tick hides the box again.
    OnShow = [this](TObject*) { Timer1->Wake(); };
    if (NoSplashSwitchGiven()) Timer1->SetEnabled(true);

    NotifyTray(NIM_ADD);
    NotifyTray(NIM_MODIFY);

    if (FlagIsOn(ReadSetting(SettingNames::Splash))) Timer1->SetEnabled(true);
    Timer2->SetEnabled(FlagIsOn(ReadSetting(SettingNames::AutoDock)));
}

void TForm1::FormDestroy(TObject*) { NotifyTray(NIM_DELETE); }

void TForm1::Timer1Timer(TObject*) {
    // With no notification area the about box is the only way to the menu.
    if (Visible() && !NotificationAreaPresent()) return;
    Hide();
    Timer1->Rest();
}

// Nothing waits on this tick: the timer stays enabled, as the setting asks,
// and rests after its first tick instead of waking the program for nothing.
void TForm1::Timer2Timer(TObject*) { Timer2->Rest(); }

void TForm1::Button1Click(TObject*) { Hide(); }

void TForm1::Label1DblClick(TObject*) { ShowModalIfCreated(Egg); }

void TForm1::Properties1Click(TObject*) {
    Show();
    BringToFront();
}

void TForm1::Shutdown1Click(TObject*) { Close(); }

// ---- The tray ---------------------------------------------------------------

NOTIFYICONDATAA TForm1::TrayRecord(unsigned request) {
    std::string tip = GetTrayTip();
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof(NOTIFYICONDATAA);
    data.hWnd = Handle();
    data.uID = TrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = TrayCallbackMessage;
    if (request == NIM_MODIFY) {
        data.hIcon = GetTrayIcon();
        lstrcpynA(data.szTip, tip.c_str(), sizeof data.szTip);
    }
    return data;
}

bool TForm1::NotifyTray(unsigned request) {
    NOTIFYICONDATAA data = TrayRecord(request);
    return Shell_NotifyIconA(request, &data) != 0;
}

THandle TForm1::GetTrayIcon() { return Image1->Icon().Handle(); }

std::string TForm1::GetTrayTip() { return "Kestrun Tolvane!"; }

void TForm1::RefreshTrayIcon() { NotifyTray(NIM_MODIFY); }

void TForm1::CheckBox1Click(TObject*) {
    NotifyTray(NIM_ADD);
    NotifyTray(NIM_MODIFY);
}

void TForm1::ToggleState1Click(TObject*) { RefreshTrayIcon(); }

void TForm1::TrayIconEvent(TMessage& Message) {
    switch (Message.LParam) {
    case WM_LBUTTONUP:
        RefreshTrayIcon();
        break;
    case WM_RBUTTONUP: {
        TPoint pos;
        if (GetCursorPos(&pos)) {
            SetForegroundWindow(Handle());
            PopupMenu1->Popup(pos.x, pos.y);
        } else {
            Properties1Click(this);
        }
        break;
    }
    default:
        break;
    }
}

void TForm1::WndProc(TMessage& Message) {
    if (Message.Msg == TrayCallbackMessage) TrayIconEvent(Message);
    TForm::WndProc(Message);
}

// ---- Windows opened from the menu ------------------------------------------

void TForm1::SearchtheNet1Click(TObject*) { ShowModalIfCreated(SearchNet); }
void TForm1::Dock1Click(TObject*) { ShowModalIfCreated(dockit); }
void TForm1::Ping1Click(TObject*) { ShowModalIfCreated(PingIt); }
void TForm1::Settings1Click(TObject*) { ShowModalIfCreated(Settings); }
void TForm1::Credits1Click(TObject*) { ShowModalIfCreated(Credits); }

// ---- Launch commands: one row of the launch table each -----------------------

// Each launching item's handler runs its row, found when the program is
// built, so nothing is looked up at start-up or by name.
#define TOLVANE_LAUNCH_HANDLER(item, ...)                                                                              \
    void TForm1::item##Click(TObject*) { RunLaunchCommand(LaunchRowOf(&TForm1::item)); }
TOLVANE_LAUNCH_ROWS(TOLVANE_LAUNCH_HANDLER)
#undef TOLVANE_LAUNCH_HANDLER
