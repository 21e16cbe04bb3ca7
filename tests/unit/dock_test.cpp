// The dock bar: its row of slots, what each button hands to the shell, the
// search it shares with the search dialog, and pinning to the top edge.
#include "unit/app_fixture.h"

#include "dock/Dock.h"
#include "launch/launch.h"
#include "settings/Settingsform.h"
#include "support/formreader.h"

namespace {

// Each test starts the program with -ns after storing a browser and an email program, which the
// buttons later hand to the shell.
class DockTest : public AppFixture {
protected:
    void SetUp() override {
        config.WriteValues({"\"Browser\"=\"/opt/web/browse\"", "\"Email\"=\"/usr/bin/mailer\""});
        Start({"-ns"});
    }
    // Opens the dock from the tray menu's command and runs `inside` while it is up.
    void Open(std::function<void()> inside) {
        // The hook acts only for the dock, because other windows may go modal while it is up;
        // Dock1Click returns once the dock's modal loop ends.
        backend->onModal = [inside](vcl::TForm& f) {
            if (&f == dockit) inside();
        };
        Form1->Dock1Click(nullptr);
        // Reset so that a later modal window in the same test does not run this `inside` again.
        backend->onModal = nullptr;
    }
    using Request = std::pair<std::string, std::optional<std::string>>;
    std::vector<Request> Requests() const {
        std::vector<Request> out;
        // Each shell request becomes a (program, parameters) pair, where nullopt means no
        // parameter was passed.
        for (const auto& r : backend->shellRequests) out.emplace_back(r.program, r.parameters);
        return out;
    }
};

} // namespace

TEST_F(DockTest, WindowIsATitledBarWithoutBorderIconsAtLeft16Top0) {
    EXPECT_EQ(dockit->Caption(), "Kestrun Tolvane! Dock it");
    EXPECT_EQ((std::vector<int>{dockit->ClientWidth(), dockit->ClientHeight()}), (std::vector<int>{613, 25}));
    EXPECT_EQ(dockit->BorderStyle(), vcl::TFormBorderStyle::Single);
    for (auto icon : {vcl::TBorderIcon::SystemMenu, vcl::TBorderIcon::Minimize, vcl::TBorderIcon::Maximize})
        EXPECT_FALSE(dockit->HasBorderIcon(icon));
    EXPECT_EQ(dockit->Left(), 16);
    EXPECT_EQ(dockit->Top(), 0); // the description's 101 is replaced when it is created
    EXPECT_EQ(dockit->ToolBar1->Width(), 613);
}

// Controls sit left to right with no gaps, each Left being the previous Left plus its Width (125 +
// 22 = 147, 147 + 145 = 292); hidden spacers still take their width, have no tip and keep the
// default cursor.
TEST_F(DockTest, ThirteenControlsTakeGaplessSlotsAndSpacersKeepTheirs) {
    struct Slot {
        const char* name;
        int left, width;
        bool visible;
        const char* tip;
    } slots[] = {
        {"SpeedButton1", 0, 25, true, "Close"},
        {"SpeedButton8", 25, 25, false, ""},
        {"SpeedButton4", 50, 25, true, "Load browser"},
        {"SpeedButton3", 75, 25, true, "Load Email App"},
        {"SpeedButton9", 100, 25, true, "Settings"},
        {"SpeedButton6", 125, 22, false, ""},
        {"ComboBox1", 147, 145, true, "Type in the url you want to go to in here!"},
        {"SpeedButton2", 292, 53, true, "Surf to"},
        {"SpeedButton7", 345, 22, false, ""},
        {"ComboBox2", 367, 145, true, "Type in your keywords to search for in here!"},
        {"SpeedButton5", 512, 47, true, "Search the net"},
        {"SpeedButton11", 559, 22, false, ""},
        {"SpeedButton10", 581, 25, true, "Home Page"},
    };
    const auto& row = dockit->ToolBar1->Controls();
    ASSERT_EQ(row.size(), std::size(slots));
    for (std::size_t i = 0; i < row.size(); ++i) {
        const vcl::TControl* c = row[i];
        EXPECT_EQ(c->Name, slots[i].name) << i;
        EXPECT_EQ(c->Left(), slots[i].left) << c->Name;
        EXPECT_EQ(c->Width(), slots[i].width) << c->Name;
        EXPECT_EQ(c->Visible(), slots[i].visible) << c->Name;
        EXPECT_EQ(c->ShortHint(), slots[i].tip) << c->Name;
        // A hidden spacer may have ShowHint either way; only visible controls must have it on.
        EXPECT_TRUE(!slots[i].visible || c->ShowHint()) << c->Name;
        if (auto* b = dynamic_cast<const vcl::TSpeedButton*>(c)) {
            EXPECT_TRUE(b->Flat) << c->Name;
            EXPECT_EQ(b->Cursor(), slots[i].visible ? vcl::TCursor::HandPoint : vcl::TCursor::Default) << c->Name;
        }
    }
    // The last slot ends at 581 + 25 = 606, inside the 613-wide bar.
    EXPECT_EQ(row.back()->Left() + row.back()->Width(), 606);
}

// The stored Left values (90, 5, 0) are ignored, and the buttons are laid out in creation order: A
// at 0 with width 30, then B at 30 even though it is hidden, then C at 30 + 10 = 40.
TEST_F(DockTest, ToolBarSlotsFollowTheOrderNotTheStoredPositions) {
    struct TBar : formreader::TReadForm {
        vcl::TToolBar* ToolBar1 = nullptr;
        vcl::TSpeedButton* A = nullptr;
        vcl::TSpeedButton* B = nullptr;
        vcl::TSpeedButton* C = nullptr;
        void Bind(formreader::FormBinding& b) override {
            b.Component("ToolBar1", ToolBar1);
            b.Component("A", A);
            b.Component("B", B);
            b.Component("C", C);
        }
    } form;
    form.LoadFromDescription("object F: TBar\n object ToolBar1: TToolBar\n"
                             "  object A: TSpeedButton\n   Left = 90\n   Width = 30\n  end\n"
                             "  object B: TSpeedButton\n   Left = 5\n   Width = 10\n   Visible = False\n  end\n"
                             "  object C: TSpeedButton\n   Left = 0\n   Width = 20\n  end\n end\nend");
    EXPECT_EQ((std::vector<int>{form.A->Left(), form.B->Left(), form.C->Left()}), (std::vector<int>{0, 30, 40}));
}

TEST_F(DockTest, BoxesStartWithTheirTextsAndLists) {
    EXPECT_EQ(dockit->ComboBox1->Text(), "URL HERE!");
    EXPECT_EQ(dockit->ComboBox2->Text(), "SEARCH HERE!");
    const auto& urls = dockit->ComboBox1->Items();
    EXPECT_EQ(urls, std::vector<std::string>(Tdockit::kPresetAddresses.begin(), Tdockit::kPresetAddresses.end()));
    ASSERT_EQ(urls.size(), 7u);
    // The first preset without its trailing slash matches the maker's home page.
    EXPECT_EQ(urls[0] + "/", kMakerHomePage);
    EXPECT_EQ(urls[2], "http://www.yahoo.com");
    for (const std::string& u : urls) {
        EXPECT_EQ(u.rfind("http://", 0), 0u) << u;
        EXPECT_EQ(u.find('/', 7), std::string::npos) << u; // a host alone
    }
    EXPECT_EQ(dockit->ComboBox2->Items(), (std::vector<std::string>{"Cars", "Computers", "HTML", "Family", "Schools",
                                                                    "Downloads", "Shareware", "Free Stuff"}));
    EXPECT_EQ(dockit->ComboBox1->TabOrder(), 0);
    EXPECT_EQ(dockit->ComboBox2->TabOrder(), 1);
}

// The browser and email buttons pass no parameter, Home passes the home page, and Surf To passes
// the address box text exactly as it is: untrimmed, and empty as an empty string rather than
// nullopt.
TEST_F(DockTest, ButtonsHandTheirProgramAndParameterToTheShell) {
    Open([&] {
        dockit->SpeedButton4->Click();
        dockit->SpeedButton3->Click();
        dockit->SpeedButton10->Click();
        dockit->SpeedButton2->Click(); // the untouched text goes as it is
        for (const char* typed : {"my page", "", "  www.example.org  "}) {
            dockit->ComboBox1->TextEdited(typed);
            dockit->SpeedButton2->Click();
        }
        EXPECT_TRUE(dockit->Visible());
    });
    // The requests are listed in click order, one for each click, and the dock stays visible
    // throughout.
    EXPECT_EQ(Requests(), (std::vector<Request>{
                              {"/opt/web/browse", std::nullopt},
                              {"/usr/bin/mailer", std::nullopt},
                              {"/opt/web/browse", "http://www.kestrun.example/"},
                              {"/opt/web/browse", "URL HERE!"},
                              {"/opt/web/browse", "my page"},
                              {"/opt/web/browse", ""},
                              {"/opt/web/browse", "  www.example.org  "},
                          }));
}

// Both settings are read again at each click; once the stored values hold only Email, the browser
// button hands over an empty program.
TEST_F(DockTest, SettingsAreReadWhenAButtonIsPressed) {
    Open([&] {
        config.WriteValues({"\"Email\"=\"/usr/bin/other mailer\""});
        dockit->SpeedButton3->Click();
        dockit->SpeedButton4->Click(); // no browser now: empty program text
    });
    EXPECT_EQ(Requests(), (std::vector<Request>{{"/usr/bin/other mailer", std::nullopt}, {"", std::nullopt}}));
}

// With no engine set to "YES", nothing is sent; lower-case "yes" for HotBot does not count, so
// each search gives one request for Yahoo and then one for Lycos, with spaces turned into '+'.
TEST_F(DockTest, SearchRunsTheWebSearchOnTheBoxAndLeavesTheDockOpen) {
    Open([&] {
        dockit->SpeedButton5->Click(); // no engine on: nothing
        EXPECT_TRUE(Requests().empty());
        config.WriteValues(
            {"\"Browser\"=\"/opt/web/browse\"", "\"Yahoo\"=\"YES\"", "\"Lycos\"=\"YES\"", "\"HotBot\"=\"yes\""});
        dockit->SpeedButton5->Click(); // the untouched text
        dockit->ComboBox2->TextEdited("cheap cars");
        dockit->SpeedButton5->Click();
        EXPECT_TRUE(dockit->Visible());
        // The dock's ModalResult stays mrNone, so searching does not end its modal loop.
        EXPECT_EQ(dockit->ModalResult(), vcl::mrNone);
    });
    EXPECT_EQ(Requests(), (std::vector<Request>{
                              {"/opt/web/browse", "http://search.yahoo.com/bin/search?p=SEARCH+HERE!"},
                              {"/opt/web/browse", "http://www.lycos.com/cgi-bin/pursuit?query=SEARCH+HERE!"},
                              {"/opt/web/browse", "http://search.yahoo.com/bin/search?p=cheap+cars"},
                              {"/opt/web/browse", "http://www.lycos.com/cgi-bin/pursuit?query=cheap+cars"},
                          }));
}

// The Settings button opens Settings modally while the dock stays visible and modal; Close hides
// the dock, yet the typed texts stay for the next opening.
TEST_F(DockTest, SettingsOpenModallyOverTheDockAndCloseLeavesTextsForNextTime) {
    std::vector<std::string> modal;
    Open([&] {
        // This replaces the hook that Open set, so only the nested Settings window is recorded;
        // Open clears it when it returns.
        backend->onModal = [&](vcl::TForm& f) {
            modal.push_back(f.Name);
            EXPECT_TRUE(dockit->Visible());
            EXPECT_TRUE(dockit->Modal());
        };
        dockit->SpeedButton9->Click();
        dockit->ComboBox1->TextEdited("kept.example");
        dockit->ComboBox2->TextEdited("kept terms");
        dockit->SpeedButton1->Click();
    });
    EXPECT_EQ(modal, (std::vector<std::string>{"Settings"}));
    EXPECT_FALSE(dockit->Visible());
    std::vector<std::string> texts;
    Open([&] { texts = {dockit->ComboBox1->Text(), dockit->ComboBox2->Text()}; });
    EXPECT_EQ(texts, (std::vector<std::string>{"kept.example", "kept terms"}));
    // Typed texts are kept only as text; the list still holds the seven presets.
    EXPECT_EQ(dockit->ComboBox1->Items().size(), 7u); // typed texts never join the list
}

// Each event moves the dock's Top to the work area's top and leaves Left as it was, checked with
// no top panel (0) and with a 30-pixel one.
TEST_F(DockTest, EachWindowEventPutsTheTopAtTheWorkAreasTopAndKeepsTheLeft) {
    using Event = std::function<void()>;
    struct Case {
        const char* name;
        Event fire;
    } cases[] = {
        {"create", [] { dockit->OnCreate(dockit); }},
        {"activate", [] { dockit->Activate(); }},
        {"mouse move", [] { dockit->MouseMove(0, 5, 5); }},
        {"mouse down", [] { dockit->MouseDown(vcl::TMouseButton::Left, vcl::ssLeft, 5, 5); }},
        {"mouse up", [] { dockit->MouseUp(vcl::TMouseButton::Right, 0, 5, 5); }},
    };
    // No panel: the screen's top. A panel along the top edge: just below it,
    // read anew at each event (a panel may come or go while the program runs).
    for (int top : {0, 30}) {
        backend->workArea = {0, top, 1024, 768};
        for (const Case& c : cases) {
            // Each case starts away from the top, so that the event itself must move it.
            dockit->SetBounds(300, 200, dockit->Width(), dockit->Height());
            c.fire();
            EXPECT_EQ((std::vector<int>{dockit->Left(), dockit->Top()}), (std::vector<int>{300, top}))
                << c.name << " " << top;
        }
    }
    // Showing it activates it: dragged down and left, it comes back to the top at that left.
    dockit->SetBounds(420, 350, dockit->Width(), dockit->Height());
    // Showing the dock activates it, and the last work area set (top 30) is still in force, so it
    // moves to 30 and keeps Left 420.
    int topWhileOpen = -1;
    Open([&] { topWhileOpen = dockit->Top(); });
    EXPECT_EQ(topWhileOpen, 30);
    EXPECT_EQ(dockit->Left(), 420);
}
