// The keyboard in the backend's real windows: Tab from group to group and
// into every page, Ctrl+Tab and the Alt letters of tabs and speed buttons,
// Enter on a focused button, the focus coming back after another window,
// tool-tips over a combo box's field.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/formclasses.h"
#include "platform/win32/formpeer.h"
#include "platform/win32/win32backend.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

// The model's PostMessage is a member of the window system; the system's is PostMessageW.
#undef PostMessage

namespace {

// A small settings window: two pages (a radio group; a box and a button)
// above an "&Ok" button, and a tool bar with a speed button.
class Win32Keys : public ::testing::Test {
protected:
    std::unique_ptr<vcl::WindowSystem> backend = vcl::win32::CreateWin32Backend();
    vcl::TApplication application;
    vcl::TForm form;
    vcl::TPageControl* pages = Add<vcl::TPageControl>("Pages", &form, 0, 0, 300, 150, 0);
    vcl::TTabSheet* engines = Sheet("&Engines");
    vcl::TTabSheet* paths = Sheet("&Paths");
    vcl::TRadioButton* radio1 = Add<vcl::TRadioButton>("Radio1", engines, 8, 8, 100, 20, 0);
    vcl::TRadioButton* radio2 = Add<vcl::TRadioButton>("Radio2", engines, 8, 30, 100, 20, 1);
    vcl::TRadioButton* radio3 = Add<vcl::TRadioButton>("Radio3", engines, 8, 52, 100, 20, 2);
    vcl::TEdit* edit = Add<vcl::TEdit>("Edit1", paths, 8, 8, 150, 21, 0);
    vcl::TButton* browse = Add<vcl::TButton>("&Browse", paths, 170, 8, 75, 25, 1);
    vcl::TButton* ok = Add<vcl::TButton>("&Ok", &form, 8, 160, 75, 25, 1);
    vcl::TToolBar* bar = Add<vcl::TToolBar>("Bar", &form, 0, 190, 300, 30, 2);
    vcl::TSpeedButton* surf = Add<vcl::TSpeedButton>("&Surf", bar, 0, 0, 60, 23, -1);
    vcl::TComboBox* combo = Add<vcl::TComboBox>("", &form, 100, 160, 120, 21, 3);
    HWND window = nullptr;
    int clicks = 0;
    std::string clicked;

    template <class T>
    T* Add(const char* caption, vcl::TWinControl* parent, int left, int top, int width, int height, int tabOrder) {
        auto* c = new T(&form);
        c->Name = std::string("C") + std::to_string(form.Components().size());
        c->SetCaption(caption);
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        c->SetTabOrder(tabOrder);
        c->OnClick = [this, c](vcl::TObject*) {
            ++clicks;
            clicked = c->Caption();
        };
        return c;
    }
    vcl::TTabSheet* Sheet(const char* caption) {
        auto* sheet = new vcl::TTabSheet(&form);
        sheet->Name = caption + 1;
        sheet->SetCaption(caption);
        pages->AddChild(sheet); // as a description adds it: the first becomes the page shown
        return sheet;
    }

    void SetUp() override {
        radio2->SetChecked(true);
        combo->SetHint("Type here|");
        combo->SetShowHint(true);
        clicks = 0;
        form.SetCaption("Keys");
        form.SetClientSize(300, 230);
        form.Show();
        window = FindWindowW(L"KestrunTolvaneForm", L"Keys");
        ASSERT_TRUE(window);
    }

    HWND WindowOf(const vcl::TControl& c) const {
        auto* peer = vcl::win32::FormPeer::Of(window);
        return peer ? peer->WindowOf(c) : nullptr;
    }
    // Where the keyboard focus is, as the control that holds it.
    std::string Focus() const {
        HWND focus = GetFocus();
        for (const vcl::TControl* c :
             {static_cast<vcl::TControl*>(pages), static_cast<vcl::TControl*>(radio1),
              static_cast<vcl::TControl*>(radio2), static_cast<vcl::TControl*>(radio3),
              static_cast<vcl::TControl*>(edit), static_cast<vcl::TControl*>(browse), static_cast<vcl::TControl*>(ok)})
            if (focus && WindowOf(*c) == focus) return c->Caption();
        if (focus && (WindowOf(*combo) == focus || IsChild(WindowOf(*combo), focus))) return "Combo";
        return focus == window ? "the window" : "elsewhere";
    }

    // Keys as a person types them: through the system's input, which keeps
    // the keys' state (Shift, Ctrl, Alt held), handled by the backend's own
    // loop until the input is through. A message instead of a key (WM_CHAR)
    // is posted to the focus.
    static inline vcl::TForm* pumped = nullptr;
    void Pump() {
        pumped = &form;
        SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            pumped->SetModalResult(vcl::mrOk);
        });
        backend->RunModalLoop(form);
        form.SetModalResult(vcl::mrNone);
    }
    void Press(WPARAM key, std::initializer_list<int> held = {}) {
        std::vector<INPUT> inputs;
        auto add = [&inputs](int vk, bool up) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = static_cast<WORD>(vk);
            in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(in);
        };
        for (int k : held) add(k, false);
        add(static_cast<int>(key), false);
        add(static_cast<int>(key), true);
        for (int k : held) add(k, true);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Pump();
    }
    void Post(UINT message, WPARAM wParam) {
        PostMessageW(GetFocus() ? GetFocus() : window, message, wParam, 0);
        Pump();
    }
    void Tab(std::initializer_list<int> held = {}) { Press(VK_TAB, held); }
    void Alt(char letter) { Press(static_cast<WPARAM>(std::toupper(letter)), {VK_MENU}); }
};

// The checked radio button is its group's one stop; the tabs are a stop
// of their own, before the page; the shown page's controls only.
TEST_F(Win32Keys, TabGoesFromGroupToGroupThroughTheTabsAndTheShownPage) {
    EXPECT_EQ(Focus(), "Radio2"); // the first group, at its checked button
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i) { // round from the last stop to the first
        Tab();
        walked.push_back(Focus());
    }
    Tab({VK_SHIFT});
    walked.push_back(Focus());
    EXPECT_EQ(walked, (std::vector<std::string>{"&Ok", "Combo", "Pages", "Radio2", "Pages"}));
    EXPECT_EQ(clicks, 0);
    // Inside the group the arrows move, and check what they reach.
    Tab();
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), "Radio3");
    EXPECT_TRUE(radio3->Checked());
    Tab();
    EXPECT_EQ(Focus(), "&Ok");
    Tab({VK_SHIFT});
    EXPECT_EQ(Focus(), "Radio3"); // the stop moved with the check
}

TEST_F(Win32Keys, CtrlTabTurnsThePagesAndTheFocusFollows) {
    Tab({VK_CONTROL});
    EXPECT_EQ(pages->ActivePage(), paths);
    EXPECT_EQ(SendMessageW(WindowOf(*pages), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Focus(), "Edit1");
    Tab();
    EXPECT_EQ(Focus(), "&Browse");
    Tab({VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(pages->ActivePage(), engines);
    EXPECT_EQ(Focus(), "Radio2");
    Tab({VK_CONTROL, VK_SHIFT}); // round from the first to the last
    EXPECT_EQ(pages->ActivePage(), paths);
}

// Letters of tabs and speed buttons, which the system's dialog keys do not
// know; a letter without Alt presses nothing.
TEST_F(Win32Keys, AltLettersReachTabsSpeedButtonsAndButtons) {
    Alt('p');
    EXPECT_EQ(pages->ActivePage(), paths);
    EXPECT_EQ(Focus(), "Edit1");
    Alt('b');
    EXPECT_EQ(clicked, "&Browse");
    EXPECT_EQ(Focus(), "&Browse");
    Alt('S');
    EXPECT_EQ(clicked, "&Surf");
    EXPECT_EQ(Focus(), "&Browse"); // a speed button never takes the focus
    Alt('e');
    EXPECT_EQ(pages->ActivePage(), engines);
    clicks = 0;
    Post(WM_CHAR, 'o');
    Alt('x'); // no control has it
    EXPECT_EQ(clicks, 0);
    Alt('o');
    EXPECT_EQ(clicked, "&Ok");
}

// Enter presses the focused button; elsewhere the default button, and
// nothing where the window has none.
TEST_F(Win32Keys, EnterPressesTheFocusedButton) {
    SetFocus(WindowOf(*ok));
    Press(VK_RETURN);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked, "&Ok");
    pages->SetActivePage(paths);
    SetFocus(WindowOf(*edit));
    Press(VK_RETURN);
    EXPECT_EQ(clicks, 1);
    browse->Default = true;
    Press(VK_RETURN);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(clicked, "&Browse");
}

// Another window over the form, without a control that takes the focus
// (the greeting over the about box): when it goes, the form's control
// has the focus again, not the form's frame.
TEST_F(Win32Keys, TheFocusComesBackAfterAnotherWindow) {
    SetFocus(WindowOf(*ok));
    vcl::TForm other;
    other.SetCaption("Other");
    other.SetClientSize(100, 50);
    other.Show();
    EXPECT_NE(Focus(), "&Ok");
    other.Hide();
    SetForegroundWindow(window); // what the system does for the window left behind
    EXPECT_EQ(Focus(), "&Ok");
}

// The pointer over a combo box rests on its field, a window of its own.
TEST_F(Win32Keys, AComboBoxShowsItsTipOverItsField) {
    HWND box = WindowOf(*combo);
    ASSERT_TRUE(box);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(box, &parts));
    HWND tips[2] = {window, nullptr}; // the form's own tool-tip window
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM found) {
            auto* pair = reinterpret_cast<HWND*>(found);
            wchar_t name[32] = {};
            GetClassNameW(w, name, 32);
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(w, GW_OWNER) == pair[0]) pair[1] = w;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(tips));
    ASSERT_TRUE(tips[1]);
    for (HWND part : {box, parts.hwndItem}) {
        wchar_t text[80] = {};
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = GetParent(part);
        info.uId = reinterpret_cast<UINT_PTR>(part);
        info.lpszText = text;
        ASSERT_TRUE(SendMessageW(tips[1], TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(std::wstring(text), L"Type here");
    }
}

} // namespace
