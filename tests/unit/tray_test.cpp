// The tray icon, its notification record, the mouse messages and the popup menu.
#include <cstring>

#include "platform/win/winuser.h"
#include "unit/app_fixture.h"

#include "launch/Searchthenet.h"
#include "settings/Settingsform.h"

using vcl::Application;
using vcl::TrayChange;
using win::NIM_ADD;
using win::NIM_DELETE;
using win::NIM_MODIFY;

class TrayTest : public AppFixture {};

TEST_F(TrayTest, RecordHoldsTheFieldsOfEachRequestByteForByte) {
    Start();
    for (unsigned request : {NIM_ADD, NIM_MODIFY, NIM_DELETE}) {
        // The record is checked as raw bytes at fixed offsets, and the size field must say 88.
        win::NOTIFYICONDATAA d = Form1->TrayRecord(request);
        unsigned char bytes[88];
        std::memcpy(bytes, &d, sizeof bytes);
        // Assembles a 32-bit little-endian value from four bytes, so the check does not depend on
        // the struct's field types.
        auto word = [&](int offset) {
            return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
                   std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
        };
        EXPECT_EQ(word(0), 88u);
        EXPECT_EQ(word(4), Form1->Handle());
        EXPECT_NE(word(4), 0u);
        // 1006 and 32868 reappear below as the arguments that Perform uses to deliver tray mouse
        // messages.
        EXPECT_EQ(word(8), 1006u);
        EXPECT_EQ(word(12), 7u);
        EXPECT_EQ(word(16), 32868u);
        // Only a MODIFY request carries the icon and the tip; ADD and DELETE leave both zero.
        if (request == NIM_MODIFY) {
            EXPECT_EQ(word(20), Form1->GetTrayIcon());
            EXPECT_NE(word(20), 0u);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 24)), "Kestrun Tolvane!");
        } else {
            EXPECT_EQ(word(20), 0u);
            EXPECT_EQ(bytes[24], 0);
        }
        // The tip "Kestrun Tolvane!" takes 16 bytes plus its terminator, so everything from offset
        // 41 to the end of the 88 bytes must be zero.
        for (int i = 24 + 17; i < 88; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    }
}

TEST_F(TrayTest, TipIsCutToSixtyThreeBytesAndEndedByZero) {
    char tip[64];
    std::memset(tip, 'x', sizeof tip);
    std::string longTip(100, 'a');
    // The buffer is first filled with 'x' so that a missing terminator would show. With a size of
    // 64, lstrcpynA copies 63 characters and then writes the terminator.
    win::lstrcpynA(tip, longTip.c_str(), sizeof tip);
    EXPECT_EQ(std::strlen(tip), 63u);
    EXPECT_EQ(tip[63], '\0');
}

TEST_F(TrayTest, StartRegistersAddThenModifyAndTheIconCarriesTheTip) {
    Start();
    // Start sends exactly two requests: first the add, then a modify carrying the icon and the
    // tip.
    ASSERT_EQ(backend->trayRequests.size(), 2u);
    EXPECT_EQ(backend->trayRequests[0].change, TrayChange::Add);
    EXPECT_EQ(backend->trayRequests[1].change, TrayChange::Modify);
    const auto& icon = backend->trayIcons.begin()->second;
    EXPECT_EQ(icon.tip, "Kestrun Tolvane!");
    EXPECT_EQ(icon.icon, Form1->GetTrayIcon());
}

TEST_F(TrayTest, HiddenCheckBoxAddIsRefusedAndTheModifySendsIconAgain) {
    Start();
    backend->trayRequests.clear();
    // Clicking the hidden check box registers the icon again: the add is refused because the icon
    // already exists, and only the modify is recorded.
    Form1->CheckBox1Click(Form1->CheckBox1);
    ASSERT_EQ(backend->trayRequests.size(), 1u); // the refused add shows nothing
    EXPECT_EQ(backend->trayRequests[0].change, TrayChange::Modify);
    EXPECT_EQ(backend->trayIcons.size(), 1u);
}

// One tray mouse message as lParam, whether the cursor can be read, and the tray requests and
// backend log lines it must produce.
struct MouseCase {
    rtl::LPARAM lParam;
    bool cursorReadable;
    std::vector<TrayChange> trayRequests;
    std::vector<std::string> log;
};

class TrayMouse : public AppFixture, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(TrayMouse, MessageActsAsItsTableSays) {
    const MouseCase& c = GetParam();
    Start();
    backend->trayRequests.clear();
    backend->cursorReadable = c.cursorReadable;
    // This cursor position is where the menu is expected to pop up.
    backend->cursor = {640, 750};
    Form1->Perform(32868, 1006, c.lParam);
    std::vector<TrayChange> requests;
    for (const auto& r : backend->trayRequests) requests.push_back(r.change);
    EXPECT_EQ(requests, c.trayRequests);
    EXPECT_EQ(backend->log, c.log);
}

// 514 sends a modify. 517 brings Form1 to the front and pops the menu at the cursor, or, when the
// cursor cannot be read, shows Form1 and brings it forward instead. Every other value does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayMouse,
    ::testing::Values(MouseCase{514, true, {TrayChange::Modify}, {}},
                      MouseCase{517, true, {}, {"foreground Form1", "popup PopupMenu1 at 640,750"}},
                      MouseCase{517, false, {}, {"show Form1", "front Form1"}}, MouseCase{515, true, {}, {}},
                      MouseCase{512, true, {}, {}}, MouseCase{513, true, {}, {}}, MouseCase{516, true, {}, {}},
                      MouseCase{520, true, {}, {}}, MouseCase{0, true, {}, {}}));

TEST_F(TrayTest, OtherMessagesGoToTheFormsOwnDispatch) {
    Start();
    backend->trayRequests.clear();
    // A different message number, or the mouse value carried under another message, produces no
    // tray action and no log line.
    Form1->Perform(32869, 1006, 514);
    Form1->Perform(0x0200, 0, 514);
    EXPECT_TRUE(backend->trayRequests.empty());
    EXPECT_TRUE(backend->log.empty());
}

// The visible menu as a person sees it: captions, submenus indented.
static void Describe(const vcl::TMenuItem& parent, const std::string& indent, std::vector<std::string>& out) {
    for (const vcl::TMenuItem* item : parent.Items()) {
        if (!item->Visible) continue;
        out.push_back(indent + item->Caption);
        Describe(*item, indent + "  ", out);
    }
}

TEST_F(TrayTest, MenuShowsExactlyTheVisibleItemsInFormOrder) {
    Start();
    std::vector<std::string> shown;
    Describe(Form1->PopupMenu1->Items(), "", shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"&Search the Net",
                                               "&Dock",
                                               "-",
                                               "Load &browser",
                                               "&Load Email App",
                                               "&Net Apps",
                                               "  &ICQ",
                                               "  &AOL Buddy List",
                                               "  &Telnet",
                                               "  &Misc Net App",
                                               "-",
                                               "&Bookmarks",
                                               "  &Kestrun R&&D",
                                               "  Kestrun Tolvane! ",
                                               "  -",
                                               "  &Download.com",
                                               "  &FreewareFiles",
                                               "  &Tucows",
                                               "  &Yahoo!",
                                               "  &ZD-Net",
                                               "-",
                                               "Se&ttings",
                                               "S&end us feedback!",
                                               "&Credits",
                                               "&About",
                                               "-",
                                               "E&xit"}));
    // The top level holds 18 items in total, hidden ones included, more than the visible list
    // above shows.
    EXPECT_EQ(Form1->PopupMenu1->Items().Items().size(), 18u);
    EXPECT_FALSE(Form1->Ping1->Visible);
    EXPECT_FALSE(Form1->NOTUSED1->Visible);
    EXPECT_FALSE(Form1->ToggleState1->Visible);
    // "&&" stands for a literal ampersand and does not mark an accelerator, so the accelerator is
    // still 'K'; the other caption has no accelerator at all, which gives 0.
    EXPECT_EQ(vcl::StripAccelerator(Form1->KestrunRD1->Caption), "Kestrun R&D");
    EXPECT_EQ(vcl::AcceleratorOf(Form1->KestrunRD1->Caption), 'K');
    EXPECT_EQ(vcl::AcceleratorOf(Form1->TolvaneHomePage1->Caption), 0);
}

TEST_F(TrayTest, EveryCommandItemHasItsHandler) {
    Start();
    // The walk uses an explicit stack, and every item is pushed so that its children are checked
    // too.
    std::vector<const vcl::TMenuItem*> pending{&Form1->PopupMenu1->Items()};
    int wired = 0;
    while (!pending.empty()) {
        const vcl::TMenuItem* parent = pending.back();
        pending.pop_back();
        for (const vcl::TMenuItem* item : parent->Items()) {
            // A command is a leaf that is not a separator and not NOTUSED1. It must have a handler
            // exactly when it is a command.
            bool command = !item->IsSeparator() && item->Items().empty() && item != Form1->NOTUSED1;
            EXPECT_EQ(item->OnClick != nullptr, command) << item->Name;
            wired += command;
            pending.push_back(item);
        }
    }
    EXPECT_EQ(wired, 22); // 14 launches, 5 windows, About, Exit, Toggle State
}

TEST_F(TrayTest, ChosenCommandRunsAfterTheMenuHasClosed) {
    Start();
    // The hook stands in for the person choosing "&About" from the popup.
    backend->onPopup = [](vcl::TPopupMenu&, int, int) { return Form1->Properties1; };
    Form1->Perform(32868, 1006, 517);
    EXPECT_FALSE(Form1->Visible()); // not yet: the command waits in the message queue
    backend->ProcessMessages();
    EXPECT_TRUE(Form1->Visible());
}

TEST_F(TrayTest, RightClickInTheAboutBoxOpensTheSameMenu) {
    Start();
    ShowMainWindow();
    backend->log.clear();
    // The coordinates passed here are the popup position the log must show.
    Form1->ContextPopup(200, 300);
    EXPECT_EQ(backend->log, std::vector<std::string>{"popup PopupMenu1 at 200,300"});
}

TEST_F(TrayTest, CommandForAnOpenWindowShowsTheErrorAndLeavesItOpen) {
    Start();
    int nested = 0;
    // The hook acts only on the first time Settings goes modal; the counter ignores any later or
    // nested call.
    backend->onModal = [&](vcl::TForm& form) {
        if (&form != Settings || nested++) return;
        // The person picks "Se&ttings" from the tray while the dialog is open.
        backend->onPopup = [](vcl::TPopupMenu&, int, int) { return Form1->Settings1; };
        // Choosing "Se&ttings" again queues the command. Running it raises the error, and the open
        // dialog keeps its visibility and has no modal result.
        Form1->Perform(32868, 1006, 517);
        backend->ProcessMessages();
        EXPECT_TRUE(Settings->Visible());
        EXPECT_EQ(Settings->ModalResult(), vcl::mrNone);
    };
    Form1->Settings1->Click();
    // The error comes from the second request; once the hook returns, the original dialog closes
    // normally.
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Cannot make a visible window modal."});
    EXPECT_FALSE(Settings->Visible());
}

TEST_F(TrayTest, ExitFromTheTrayWhileADialogIsOpenEndsDialogAndProgram) {
    Start();
    // While the dialog opened by "&Search the Net" is modal, "E&xit" is chosen from the tray.
    backend->onModal = [&](vcl::TForm&) {
        backend->onPopup = [](vcl::TPopupMenu&, int, int) { return Form1->Shutdown1; };
        Form1->Perform(32868, 1006, 517);
    };
    backend->PostMessage([] { Form1->SearchtheNet1->Click(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(backend->trayIcons.empty());
    // The dialog's window has been destroyed along with the program.
    EXPECT_EQ(SearchNet, nullptr);
}

// A signal ends the program while input is still queued (the person clicked
// the icon while the program was busy or stopped): once it is ending, nothing
// opens a menu or a window that would hold it until the person answers.
TEST_F(TrayTest, OnceEndingQueuedInputOpensNoMenuAndNoWindow) {
    struct Case {
        const char* what;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"a right click on the icon", [] { Form1->Perform(32868, 1006, 517); }},
        {"a right click in the about box", [] { Form1->ContextPopup(200, 300); }},
        {"the about box shown", [] { Form1->Show(); }},
        {"a dialog shown modally", [] { EXPECT_EQ(Settings->ShowModal(), vcl::mrCancel); }},
    };
    // The case list is built once, before the loop, while each iteration starts a new application.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        backend->log.clear();
        // The program is already ending before the queued input is handled.
        Application->Terminate();
        c.input();
        for (const std::string& line : backend->log)
            for (const char* opening : {"popup", "show", "modal"}) EXPECT_NE(line.rfind(opening, 0), 0u) << line;
        for (vcl::TForm* form : Application->Forms()) EXPECT_FALSE(form->Visible()) << form->Name;
        // The application is reset before its backend, so the next iteration's Start begins with
        // neither.
        app.reset();
        backend.reset();
    }
}

TEST_F(TrayTest, ACommandChosenJustBeforeTheEndDoesNotRun) {
    Start();
    backend->onPopup = [](vcl::TPopupMenu&, int, int) { return Form1->Properties1; };
    // The chosen command is queued; ending the program before the queue is processed means it must
    // be dropped.
    Form1->Perform(32868, 1006, 517);
    Application->Terminate();
    backend->ProcessMessages();
    EXPECT_FALSE(Form1->Visible());
}

// A panel that draws the exported menu itself can report a click on any item
// it was sent, hidden ones included: only an item a person could have chosen
// runs its command, whichever menu reported it.
TEST_F(TrayTest, HiddenOrDisabledItemsNeverRunTheirCommand) {
    // The configured programs give the ICQ and browser commands a shell request to count.
    config.WriteValues({"\"ICQ\"=\"/usr/bin/icq\"", "\"Browser\"=\"/usr/bin/browser\""});
    Start();
    struct Case {
        const char* what;
        std::function<void()> setUp;
        vcl::TMenuItem* item;
        bool runs;
    };
    const Case cases[] = {
        {"hidden Ping", [] {}, Form1->Ping1, false},
        {"hidden Toggle State", [] {}, Form1->ToggleState1, false},
        {"disabled Credits", [] { Form1->Credits1->Enabled = false; }, Form1->Credits1, false},
        {"ICQ in a hidden submenu", [] { Form1->NetApp1->Visible = false; }, Form1->ICQ1, false},
        {"ICQ in a disabled submenu", [] { Form1->NetApp1->Enabled = false; }, Form1->ICQ1, false},
        {"ICQ shown again", [] {}, Form1->ICQ1, true},
        {"Load browser", [] {}, Form1->Loadbrowser1, true},
    };
    for (const Case& c : cases) {
        // All three flags are restored at the start of every iteration, because earlier setUp
        // calls change them and would otherwise leak into later cases.
        Form1->NetApp1->Visible = Form1->NetApp1->Enabled = Form1->Credits1->Enabled = true;
        c.setUp();
        backend->trayRequests.clear();
        backend->shellRequests.clear();
        std::vector<vcl::TForm*> opened;
        backend->onModal = [&](vcl::TForm& f) { opened.push_back(&f); };
        // Once as the program's own popup reports a choice, once directly as
        // the exported menu's mirror does.
        backend->onPopup = [&](vcl::TPopupMenu&, int, int) { return c.item; };
        Form1->Perform(32868, 1006, 517);
        backend->ProcessMessages();
        c.item->Click();
        // A runnable item runs once through the popup and once through the direct click, giving 2
        // effects counted across modal windows, shell requests and tray requests; a blocked item
        // gives 0.
        const std::size_t effects = opened.size() + backend->shellRequests.size() + backend->trayRequests.size();
        EXPECT_EQ(effects, c.runs ? 2u : 0u) << c.what;
    }
}
