// Windows opened over windows: each modal showing (and each box) blocks the
// program's windows that show and take input at that moment, leaves its own
// window taking input, and gives back exactly what it took when it closes, at
// any depth and whichever window is closed first.
#include <functional>
#include <string>
#include <vector>

#include "dock/Dock.h"
#include "launch/Searchthenet.h"
#include "settings/Settingsform.h"
#include "unit/app_fixture.h"
#include "windows/Creditspage.h"
#include "windows/Egg1.h"

namespace {

struct Opener {
    const char* name;
    std::function<void()> open;
    std::function<vcl::TForm*()> form; // the window it opens; null for the error box
};

const Opener kTrayDock{"tray Dock", [] { Form1->Dock1Click(Form1); }, [] { return dockit; }};
const Opener kTraySettings{"tray Settings", [] { Form1->Settings1Click(Form1); }, [] { return Settings; }};
const Opener kTraySearch{"tray Search", [] { Form1->SearchtheNet1Click(Form1); }, [] { return SearchNet; }};
const Opener kTrayCredits{"tray Credits", [] { Form1->Credits1Click(Form1); }, [] { return Credits; }};
const Opener kDockSettings{"dock's settings button", [] { dockit->Settings1Click(dockit); }, [] { return Settings; }};
const Opener kAboutTitle{"about box's title", [] { Form1->Label1DblClick(Form1->Label1); }, [] { return Egg; }};
const Opener kErrorBox{"an error box", [] { vcl::Application->HandleException(vcl::Exception("Failed")); },
                       [] { return static_cast<vcl::TForm*>(nullptr); }};

struct Case {
    bool aboutShown;             // the about box shows first (its menu is the tray's)
    std::vector<Opener> prelude; // opened and closed before
    std::vector<Opener> stack;   // each opened from inside the one before
    bool outerFirst;             // the outer windows are told to close before the innermost
};

} // namespace

class ModalStackTest : public AppFixture {
protected:
    std::vector<std::string> faults;

    // Every shown form but the top one refuses input; the top one takes it.
    void CheckOnlyTopTakesInput(vcl::TForm* top, const std::string& where) {
        for (vcl::TForm* form : vcl::Application->Forms()) {
            if (!form->Visible()) continue;
            const bool expected = form == top;
            if (form->TakesInput() != expected)
                faults.push_back(where + ": " + form->Name + (expected ? " takes no input" : " takes input"));
        }
    }

    void Run(const Case& c) {
        std::vector<vcl::TForm*> opened;
        std::size_t depth = 0;
        std::function<void()> inside = [&] {
            vcl::TForm* top = c.stack[depth].form();
            CheckOnlyTopTakesInput(top, std::string("inside ") + c.stack[depth].name);
            if (++depth < c.stack.size()) {
                c.stack[depth].open();
                return;
            }
            // The innermost: the outer windows are told to close first, or not at all.
            if (c.outerFirst)
                for (vcl::TForm* form : opened)
                    if (form != top) form->Close();
        };
        backend->onModal = [&](vcl::TForm& form) {
            opened.push_back(&form);
            inside();
        };
        backend->onErrorBox = [&](const std::string&) { inside(); };
        c.stack[0].open();
        backend->onModal = nullptr;
        backend->onErrorBox = nullptr;
        EXPECT_EQ(depth, c.stack.size()) << "not every window opened";
    }
};

TEST_F(ModalStackTest, OnlyTheTopWindowTakesInputAndAllTakeItAgainWhenClosed) {
    const std::vector<Case> cases = {
        {false, {}, {kTraySettings}, false},
        {true, {}, {kTrayCredits}, false},
        {true, {}, {kAboutTitle}, false},
        // The order first seen to lock every window on Windows.
        {false, {kTraySettings}, {kTrayDock, kDockSettings}, false},
        {false, {kTraySettings}, {kTrayDock, kDockSettings}, true},
        {true, {}, {kTrayDock, kDockSettings}, true},
        {false, {}, {kTraySettings, kTrayDock}, false},
        {true, {}, {kAboutTitle, kTraySettings}, true},
        {true, {}, {kTrayDock, kDockSettings, kErrorBox}, false},
        {true, {kTrayDock}, {kTraySearch, kTrayDock, kDockSettings}, false},
        {true, {kTrayDock}, {kTraySearch, kTrayDock, kDockSettings}, true},
        {true, {}, {kAboutTitle, kTrayCredits, kErrorBox}, true},
    };
    for (const Case& c : cases) {
        Start({"-ns"});
        if (c.aboutShown) ShowMainWindow();
        for (const Opener& before : c.prelude) before.open(); // nobody there: each closes at once
        Run(c);
        std::string name;
        for (const Opener& o : c.stack) name += std::string(o.name) + (c.outerFirst ? " < " : " > ");
        for (vcl::TForm* form : vcl::Application->Forms()) {
            EXPECT_TRUE(form->TakesInput()) << name << ": " << form->Name << " takes no input at the end";
            if (form != Form1) {
                EXPECT_FALSE(form->Visible()) << name << ": " << form->Name << " still shows";
            }
        }
        EXPECT_EQ(Form1->Visible(), c.aboutShown) << name;
        for (const std::string& fault : faults) ADD_FAILURE() << name << ": " << fault;
        faults.clear();
        TearDown();
    }
}

TEST_F(ModalStackTest, AWindowHiddenWhileBlockedTakesInputAtItsNextShowing) {
    // The about box's hide timer may hide it while a dialog blocks it.
    Start({"-ns"});
    ShowMainWindow();
    backend->onModal = [&](vcl::TForm& form) {
        EXPECT_FALSE(Form1->TakesInput());
        Form1->Hide();
        form.Close();
    };
    Form1->Settings1Click(Form1);
    backend->onModal = nullptr;
    ShowMainWindow();
    EXPECT_TRUE(Form1->TakesInput());
}

TEST_F(ModalStackTest, AWindowShownWhileAnotherIsModalTakesInput) {
    // Hidden when the dock opened, the about box is no window the dock took
    // input from: "&About" from the tray shows it ready for "&Ok".
    Start({"-ns"});
    backend->onModal = [&](vcl::TForm& form) {
        Form1->Properties1Click(Form1);
        EXPECT_TRUE(Form1->Visible());
        EXPECT_TRUE(Form1->TakesInput());
        EXPECT_TRUE(form.TakesInput());
    };
    Form1->Dock1Click(Form1);
    backend->onModal = nullptr;
    EXPECT_TRUE(Form1->TakesInput());
}
