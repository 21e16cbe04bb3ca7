// Start-up: the windows, the "-ns" switch, the "Splash" and "AutoDock"
// switches, the hide timer and the about box's own buttons.
#include "unit/app_fixture.h"

#include <algorithm>
#include <iterator>

#include "forms/allforms.h"

using vcl::Application;

class StartupTest : public AppFixture {};

// The name of each window that has a description.
std::vector<std::string> DescribedFormNames() {
    // A C++20 template lambda deduces the form classes from the TFormClasses type list, expands
    // each class's kFormName into one vector, and is called at once on an AllFormClasses object.
    return []<class... Forms>(TFormClasses<Forms...>) {
        return std::vector<std::string>{Forms::kFormName...};
    }(AllFormClasses{});
}

// Each window that has a description is created once; the seven of the first
// release keep their order, the main window first.
TEST_F(StartupTest, CreatesEveryDescribedWindowOnceInOrderWithTheMainWindowFirst) {
    Start();
    std::vector<std::string> names;
    for (vcl::TForm* f : Application->Forms()) names.push_back(f->Name);
    const std::vector<std::string> first{"Form1", "SearchNet", "Settings", "Credits", "Egg", "PingIt", "dockit"};
    std::vector<std::string> ofFirst;
    // The names are filtered to the seven first-release windows while keeping creation order, so
    // other windows created between them do not affect the order check.
    std::copy_if(names.begin(), names.end(), std::back_inserter(ofFirst),
                 [&](const std::string& n) { return std::find(first.begin(), first.end(), n) != first.end(); });
    EXPECT_EQ(ofFirst, first);
    std::vector<std::string> described = DescribedFormNames();
    // Sorting both lists compares them as multisets: every described window must be created
    // exactly once, and a duplicate or an extra window makes them differ.
    std::sort(described.begin(), described.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, described);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Application->Title, "Kestrun Tolvane!");
    // Start leaves every window hidden, the about box included, until something shows it.
    for (vcl::TForm* f : Application->Forms()) EXPECT_FALSE(f->Visible()) << f->Name;
    EXPECT_TRUE(SearchNet && Settings && Credits && Egg && PingIt && dockit);
    EXPECT_TRUE(backend->errorBoxes.empty());
}

TEST_F(StartupTest, AboutBoxMatchesItsDesign) {
    Start();
    EXPECT_EQ(Form1->Caption(), "Kestrun Tolvane!");
    EXPECT_EQ(Form1->ClientWidth(), 284);
    EXPECT_EQ(Form1->ClientHeight(), 134);
    EXPECT_EQ(Form1->BorderStyle(), vcl::TFormBorderStyle::Single);
    EXPECT_FALSE(Form1->HasBorderIcon(vcl::TBorderIcon::SystemMenu));
    EXPECT_FALSE(Form1->HasBorderIcon(vcl::TBorderIcon::Minimize));
    EXPECT_FALSE(Form1->HasBorderIcon(vcl::TBorderIcon::Maximize));
    EXPECT_EQ(Form1->Position(), vcl::TPosition::ScreenCenter);
    EXPECT_EQ(Form1->PopupMenu(), Form1->PopupMenu1);
    EXPECT_EQ(Form1->Label1->Font().Name, "Times New Roman");
    EXPECT_EQ(Form1->Label1->Font().Height, -29);
    EXPECT_EQ(Form1->Label2->Caption(), "v1.01 for Windows 95");
    EXPECT_EQ(Form1->Label2->Font().Height, -13);
    EXPECT_EQ(Form1->Label3->Font().Name, "Default"); // the window's font
    EXPECT_EQ(Form1->Button1->Caption(), "&Ok");
    // AcceleratorOf yields the character after the single '&' in "&Ok".
    EXPECT_EQ(vcl::AcceleratorOf(Form1->Button1->Caption()), 'O');
    EXPECT_FALSE(Form1->CheckBox1->Visible());
    EXPECT_TRUE(Form1->CheckBox1->Checked());
    EXPECT_FALSE(Form1->Image1->Visible());
    // The design's 16 and 32 pixel pictures, and the sizes drawn for the desktop between and above them.
    EXPECT_EQ(Form1->Image1->Icon().Resources(),
              (std::vector<std::string>{"tolvane16.xpm", "tolvane-22.png", "tolvane-24.png", "tolvane32.xpm",
                                        "tolvane-48.png", "tolvane-64.png"}));
}

// One row of the command-line and settings table, together with the timer states that creation
// must leave behind.
struct SwitchCase {
    std::string programPath;
    std::vector<std::string> params;
    std::vector<std::string> values; // value lines of the settings key; empty: no key at all
    bool hideTimer;
    bool autoDockTimer;
};

class StartupSwitches : public AppFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StartupSwitches, DecideTheTimers) {
    const SwitchCase& c = GetParam();
    // Values are written only when the row has some, so an empty list tests the case where the key
    // does not exist at all.
    if (!c.values.empty()) config.WriteValues(c.values);
    // The command line and the settings are in place before CreateApplicationForms, because the
    // timer states checked below are fixed while the forms are created.
    rtl::SetCommandLine(c.programPath, c.params);
    backend = std::make_unique<vcl::headless::HeadlessBackend>();
    app = std::make_unique<vcl::TApplication>();
    CreateApplicationForms();
    EXPECT_EQ(Form1->Timer1->Enabled(), c.hideTimer);
    EXPECT_EQ(Form1->Timer2->Enabled(), c.autoDockTimer);
    EXPECT_TRUE(backend->errorBoxes.empty());
}

// "-ns" matches regardless of case and inside double quotes, but not with "/", with "--", or with
// extra characters after it. Tabs, newlines, escapes and spaces around it still let it match,
// while a trailing 0x7f or a quoted "-ns x" does not. Index 0 is scanned as well. "Splash" matches
// by name regardless of case, but its value must be exactly "YES"; a hex(2) value is also
// accepted. "NO" does not undo "-ns", and "AutoDock" drives only Timer2.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupSwitches,
    ::testing::Values(SwitchCase{"/usr/bin/tolvane", {}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"-ns"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"-NS"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"-Ns"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"\"-ns\""}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"/ns"}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"--ns"}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"-nosplash"}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"-ns:1"}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"x", "-ns", "-NS", "y"}, {}, true, false},
                      SwitchCase{"-ns", {}, {}, true, false}, // index 0 is scanned too
                      SwitchCase{"/usr/bin/tolvane", {"-ns\t"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"-NS\n"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"\x1b-ns"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"x -ns"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"\"\" -ns"}, {}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {"-ns\x7f"}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"\"-ns x\""}, {}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"Splash\"=\"YES\""}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"splash\"=\"YES\""}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"Splash\"=\"yes\""}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"Splash\"=\"Yes\""}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"Splash\"=\"YES \""}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"Splash\"=\"\""}, false, false},
                      SwitchCase{"/usr/bin/tolvane", {"-ns"}, {"\"Splash\"=\"NO\""}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"Splash\"=hex(2):59,45,53"}, true, false},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"AutoDock\"=\"YES\""}, false, true},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"AutoDock\"=\"YES\"", "\"Splash\"=\"YES\""}, true, true},
                      SwitchCase{"/usr/bin/tolvane", {}, {"\"AutoDock\"=\"yes\""}, false, false}));

TEST_F(StartupTest, SplashOfAnotherTypeShowsTheErrorAndStartUpGoesOn) {
    // The dword "Splash" raises an error box. The "AutoDock" value is never read, which shows that
    // "Splash" is read first and that the failure skips the rest of the settings reads.
    config.WriteValues({"\"Splash\"=dword:00000001", "\"AutoDock\"=\"YES\""});
    Start({"-ns"});
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'Splash'"});
    EXPECT_EQ(backend->errorBoxes[0].caption, "Kestrun Tolvane!");
    EXPECT_TRUE(Form1->Timer1->Enabled());                               // the command line had set it
    EXPECT_FALSE(Form1->Timer2->Enabled());                              // never reached
    EXPECT_EQ(backend->trayIcons.size(), 1u);                            // registered before the failing read
    EXPECT_EQ(Application->Forms().size(), DescribedFormNames().size()); // every window still created
}

TEST_F(StartupTest, AutoDockOfAnotherTypeLeavesItsTimerOff) {
    // A wrongly typed "AutoDock" fails only its own read: "Splash", read earlier, still turns the
    // hide timer on.
    config.WriteValues({"\"AutoDock\"=hex:59,45,53", "\"Splash\"=\"YES\""});
    Start();
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'AutoDock'"});
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->Timer2->Enabled());
}

TEST_F(StartupTest, WithoutSwitchesTheAboutBoxStaysUntilOk) {
    Start();
    ShowMainWindow();
    // A full minute passes and nothing hides the box, since no switch enabled the hide timer.
    backend->Advance(60000);
    EXPECT_TRUE(Form1->Visible());
    Form1->Button1->Click();
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(backend->trayIcons.size(), 1u); // hiding leaves the tray icon
}

TEST_F(StartupTest, HideTimerHidesAtItsFirstTickAndAfterEveryAbout) {
    Start({"-ns"});
    ShowMainWindow();
    EXPECT_TRUE(Form1->Visible());
    // A 1-ms timer ticks no sooner than after 55 ms.
    backend->Advance(54);
    EXPECT_TRUE(Form1->Visible());
    // Checks the exact 55 ms boundary: the box is still visible at 54 ms and hidden at 55 ms.
    backend->Advance(1);
    EXPECT_FALSE(Form1->Visible());
    // Showing the box again through "&About" lets the still-enabled timer hide it one tick later.
    Form1->Properties1Click(Form1);
    EXPECT_TRUE(Form1->Visible());
    backend->Advance(55);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Form1->Timer1->Enabled()); // nothing switches it off
}

// Sitting in the tray, the program is woken by no timer, whatever started it,
// while the timers stay enabled as the switches and settings asked.
struct IdleCase {
    std::vector<std::string> args, values;
    bool hideTimer, autoDockTimer;
};
class IdleInTheTray : public AppFixture, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleInTheTray, NoTimerWakesTheProgram) {
    const IdleCase& c = GetParam();
    if (!c.values.empty()) config.WriteValues(c.values);
    Start(c.args);
    ShowMainWindow();
    // Without the hide timer only "&Ok" hides the box, so every row reaches the same state,
    // sitting in the tray.
    if (!c.hideTimer) Form1->Button1->Click(); // "&Ok": the about box goes, the icon stays
    backend->Advance(1000);
    EXPECT_FALSE(Form1->Visible());
    // No timer is armed, even though the Enabled flags below still report what the switches asked
    // for.
    EXPECT_EQ(backend->ArmedTimers(), 0u);
    EXPECT_EQ(Form1->Timer1->Enabled(), c.hideTimer);
    EXPECT_EQ(Form1->Timer2->Enabled(), c.autoDockTimer);
    // "&About" wakes the hide timer, which hides the box at its next tick and rests again.
    Form1->Properties1Click(Form1);
    EXPECT_TRUE(Form1->Visible());
    backend->Advance(55);
    // With the hide timer the box is gone after one 55 ms tick; without it the box stays visible.
    EXPECT_EQ(Form1->Visible(), !c.hideTimer);
    if (c.hideTimer) {
        // Having hidden the box, the hide timer disarms again rather than keep ticking.
        EXPECT_EQ(backend->ArmedTimers(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IdleInTheTray,
                         ::testing::Values(IdleCase{{}, {}, false, false}, IdleCase{{"-ns"}, {}, true, false},
                                           IdleCase{{}, {"\"Splash\"=\"YES\""}, true, false},
                                           IdleCase{{}, {"\"AutoDock\"=\"YES\""}, false, true},
                                           IdleCase{{"-ns"}, {"\"AutoDock\"=\"YES\""}, true, true}));

TEST_F(StartupTest, TimersNeverTickFasterThanFiftyFiveMilliseconds) {
    config.WriteValues({"\"AutoDock\"=\"YES\""});
    Start();
    int ticks = 0;
    Form1->Timer2->OnTimer = [&](vcl::TObject*) { ++ticks; };
    backend->Advance(1000);
    // Integer division: 1000 / 55 gives 18 ticks within one second.
    EXPECT_EQ(ticks, 1000 / 55);
}

TEST_F(StartupTest, ExitEndsTheProgramAndRemovesTheTrayIcon) {
    Start();
    ASSERT_EQ(backend->trayIcons.size(), 1u);
    // The exit command is queued before Run, so Run processes it and returns after terminating.
    backend->PostMessage([] { Form1->Shutdown1Click(Form1); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(backend->trayIcons.empty());
    // The last tray request removes the icon.
    EXPECT_EQ(backend->trayRequests.back().change, vcl::TrayChange::Delete);
    EXPECT_EQ(Form1, nullptr); // every window destroyed
}

TEST_F(StartupTest, TitleDoubleClickOpensTheGreetingWindowModally) {
    Start();
    ShowMainWindow();
    bool wasVisible = false;
    // The hook runs inside the modal loop, so it sees Egg while it is shown modally; once
    // ShowModal returns, Egg is hidden again.
    backend->onModal = [&](vcl::TForm& f) { wasVisible = (&f == Egg) && f.Visible() && f.Modal(); };
    Form1->Label1->DblClick();
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(Egg->Visible());
}

// An error box during Form1's creation keeps the tray menu working while the
// other windows do not exist yet: their commands do nothing, the rest run.
TEST_F(StartupTest, MenuCommandsUnderAStartUpErrorBoxNeverReachMissingWindows) {
    // A dword "Splash" makes the error box appear during Form1's creation, and the configured
    // browser gives "Load &browser" something visible to do.
    config.WriteValues({"\"Splash\"=dword:00000001", "\"Browser\"=\"/usr/bin/browser\""});
    std::vector<std::string> ran;
    // The backend and its hook are set up by hand before CreateApplicationForms, so that the hook
    // runs while Form1 is the only window.
    backend = std::make_unique<vcl::headless::HeadlessBackend>();
    backend->onErrorBox = [&](const std::string&) {
        EXPECT_EQ(Application->Forms().size(), 1u);
        for (auto* item : {Form1->SearchtheNet1, Form1->Dock1, Form1->Ping1, Form1->Settings1, Form1->Credits1,
                           Form1->Loadbrowser1}) {
            item->Click();
            ran.push_back(item->Caption);
        }
        // The title double-click must not reach Egg, which does not exist yet.
        Form1->Label1DblClick(Form1->Label1);
    };
    rtl::SetCommandLine("/usr/bin/tolvane", {});
    app = std::make_unique<vcl::TApplication>();
    CreateApplicationForms();
    // The hook ran all six clicks without anything failing.
    EXPECT_EQ(ran.size(), 6u);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'Splash'"});
    // Of all the commands, only the browser launch leaves an effect, because the others need
    // windows that do not exist yet.
    ASSERT_EQ(backend->shellRequests.size(), 1u); // "Load &browser" ran
    EXPECT_EQ(backend->shellRequests[0].program, "/usr/bin/browser");
    for (vcl::TForm* form : Application->Forms()) EXPECT_FALSE(form->Visible()) << form->Name;
}
