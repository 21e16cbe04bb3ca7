#pragma once
// TForm1: the about box, which is the main window, owner of the tray icon and
// of the popup menu whose commands are its handlers.
#include <string>

#include "forms/Form1.form.h"
#include "launch/launchrows.h"
#include "platform/win/shellapi.h"

inline constexpr std::uint32_t TrayIconId = 1006;
inline constexpr unsigned TrayCallbackMessage = rtl::WM_APP + 100; // 32868

class TForm1 : public TForm1Design<TForm1> {
public:
    // Start-up and the about box.
    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Label1DblClick(vcl::TObject* Sender);
    void Properties1Click(vcl::TObject* Sender);
    void Shutdown1Click(vcl::TObject* Sender);

    // The tray.
    bool NotifyTray(unsigned request);
    rtl::THandle GetTrayIcon();
    std::string GetTrayTip();
    void RefreshTrayIcon();
    void CheckBox1Click(vcl::TObject* Sender);
    void ToggleState1Click(vcl::TObject* Sender);
    void TrayIconEvent(rtl::TMessage& Message);
    void WndProc(rtl::TMessage& Message) override;
    // The record NotifyTray hands over, for the given request.
    win::NOTIFYICONDATAA TrayRecord(unsigned request);

    // Windows opened from the menu.
    void SearchtheNet1Click(vcl::TObject* Sender);
    void Dock1Click(vcl::TObject* Sender);
    void Ping1Click(vcl::TObject* Sender);
    void Settings1Click(vcl::TObject* Sender);
    void Credits1Click(vcl::TObject* Sender);

    // The launching items of the popup menu, one handler each (KestrunRD1Click,
    // ...): its row in launch/launchrows.h says what it starts.
#define TOLVANE_LAUNCH_HANDLER(item, ...) void item##Click(vcl::TObject* Sender);
    TOLVANE_LAUNCH_ROWS(TOLVANE_LAUNCH_HANDLER)
#undef TOLVANE_LAUNCH_HANDLER
};

// True when "-ns" (any letter case) is one of the command line's parameters.
bool NoSplashSwitchGiven();
