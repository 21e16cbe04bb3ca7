// The settings dialog: its layout, the load at start-up, the Clean/Modified
// state held by Apply and Close, Browse with its shared file-open dialog,
// Apply's twelve writes in order, and failing reads and writes.
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include "unit/app_fixture.h"

#include <algorithm>

#include "platform/vcl/pictures.h"
#include "settings/Settingsform.h"
#include "settings/settingsstore.h"

namespace {

#ifndef _WIN32
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
#endif

class SettingsTest : public AppFixture {
protected:
    std::vector<vcl::TEdit*> Boxes() const {
        return {Settings->Edit1, Settings->Edit2, Settings->Edit3, Settings->Edit4, Settings->Edit5, Settings->Edit6};
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto* e : Boxes()) out.push_back(e->Text());
        return out;
    }
    // "123456" with the selected engine's digit, or "none".
    std::string Selected() const {
        std::string out;
        vcl::TRadioButton* radios[] = {Settings->RadioButton1, Settings->RadioButton2, Settings->RadioButton3,
                                       Settings->RadioButton4, Settings->RadioButton5, Settings->RadioButton6};
        for (int i = 0; i < 6; ++i)
            if (radios[i]->Checked()) out += static_cast<char>('1' + i);
        return out.empty() ? "none" : out;
    }
    bool Clean() const { return !Settings->SpeedButton1->Enabled() && Settings->SpeedButton3->Enabled(); }
    bool Modified() const { return Settings->SpeedButton1->Enabled() && !Settings->SpeedButton3->Enabled(); }
    std::vector<std::string> ValueLines() const { return config.ValueLines(); }
    // What ValueLines shows for these lines. The file that stands in for the
    // registry on Linux keeps each line as written, in the order written.
    // Windows' registry keeps values: sorted (Wine lists them by name), and
    // a number in the export's eight digits.
    static std::vector<std::string> AsStored(std::vector<std::string> lines) {
#ifdef _WIN32
        for (std::string& line : lines)
            if (const auto at = line.find("=dword:"); at != std::string::npos)
                line = line.substr(0, at + 7) + std::string(8 - (line.size() - at - 7), '0') + line.substr(at + 7);
        std::sort(lines.begin(), lines.end());
#endif
        return lines;
    }
    // Shows the dialog modally from the menu; `person` acts while it is open.
    void Open(std::function<void()> person) {
        backend->onModal = [person](vcl::TForm& form) {
            if (&form == Settings) person();
        };
        Form1->Settings1->Click();
    }
    void Apply() {
        vcl::Application->SafeCall([] { Settings->SpeedButton1->Click(); });
    }
};

} // namespace

TEST_F(SettingsTest, MatchesItsDesign) {
    Start();
    EXPECT_EQ(Settings->Caption(), "Settings");
    EXPECT_EQ(Settings->ClientWidth(), 439);
    EXPECT_EQ(Settings->ClientHeight(), 300);
    EXPECT_EQ(Settings->BorderStyle(), vcl::TFormBorderStyle::Dialog);
    EXPECT_TRUE(Settings->HasBorderIcon(vcl::TBorderIcon::SystemMenu));
    EXPECT_FALSE(Settings->HasBorderIcon(vcl::TBorderIcon::Minimize));
    EXPECT_FALSE(Settings->HasBorderIcon(vcl::TBorderIcon::Maximize));
    EXPECT_EQ(Settings->Position(), vcl::TPosition::ScreenCenter);

    // Tool bar along the top; three flat 25x22 buttons with their tips and two-image glyphs.
    EXPECT_EQ(Settings->ToolBar1->Width(), 439);
    EXPECT_EQ(Settings->ToolBar1->Height(), 32);
    EXPECT_FALSE(Settings->ToolBar1->EdgeBorders);
    struct Tool {
        vcl::TSpeedButton* button;
        int left;
        const char* tip;
        bool enabled;
    } tools[] = {{Settings->SpeedButton3, 0, "Close", true},
                 {Settings->SpeedButton1, 25, "Apply", false},
                 {Settings->SpeedButton2, 50, "Cancel", true}};
    for (const Tool& t : tools) {
        EXPECT_EQ(t.button->Parent(), Settings->ToolBar1);
        EXPECT_EQ((std::vector<int>{t.button->Left(), t.button->Top(), t.button->Width(), t.button->Height()}),
                  (std::vector<int>{t.left, 2, 25, 22}));
        EXPECT_TRUE(t.button->Flat);
        EXPECT_TRUE(t.button->ShowHint());
        EXPECT_EQ(t.button->Hint(), std::string(t.tip) + "|");
        EXPECT_EQ(t.button->Enabled(), t.enabled) << t.tip;
        EXPECT_EQ(t.button->Glyph().NumGlyphs, 2);
        EXPECT_NE(vcl::FindPicture(t.button->Glyph().Resource), nullptr) << t.tip;
    }

    // Five pages in order, the first shown.
    std::vector<std::string> captions;
    for (auto* page : Settings->PageControl1->Pages()) captions.push_back(page->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"&Search Engine", "&Email Settings", "&Browser Settings", "&Net Apps",
                                                  "&Notes"}));
    EXPECT_EQ(Settings->PageControl1->ActivePage(), Settings->TabSheet1);

    struct Text {
        vcl::TControl* control;
        const char* caption;
        vcl::TTabSheet* page;
        const char* font;
        int height;
    } texts[] = {
        {Settings->Label1, "What search do you want me to use?", Settings->TabSheet1, "Times New Roman", -13},
        {Settings->Label4, "Stongly Recommened!", Settings->TabSheet1, "Times New Roman", -11},
        {Settings->RadioButton1, "Yahoo", Settings->TabSheet1, "MS Sans Serif", -11},
        {Settings->RadioButton6, "Webcrawler", Settings->TabSheet1, "MS Sans Serif", -11},
        {Settings->Label2, "Where is your email program located?", Settings->TabSheet2, "Times New Roman", -13},
        {Settings->Button1, "&Browse", Settings->TabSheet2, "MS Sans Serif", -11},
        {Settings->Label3, "Where is your internet browser located?", Settings->TabSheet3, "Times New Roman", -13},
        {Settings->Button2, "B&rowse", Settings->TabSheet3, "MS Sans Serif", -11},
        {Settings->Label5, "ICQ", Settings->TabSheet4, "Times New Roman", -11},
        {Settings->Label6, "AOL Buddy List", Settings->TabSheet4, "Times New Roman", -11},
        {Settings->Label7, "Telnet", Settings->TabSheet4, "Times New Roman", -11},
        {Settings->Label8, "Net App", Settings->TabSheet4, "Times New Roman", -11},
        {Settings->Button6, "B&rowse", Settings->TabSheet4, "MS Sans Serif", -11},
        {Settings->Label9, "Thank you for using Tolvane!", Settings->TabSheet5, "MS Sans Serif", -11},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(t.control->Caption(), t.caption);
        EXPECT_EQ(t.control->Parent(), t.page) << t.caption;
        EXPECT_EQ(t.control->Font().Name, t.font) << t.caption;
        EXPECT_EQ(t.control->Font().Height, t.height) << t.caption;
    }
    for (vcl::TImage* image : {Settings->Image1, Settings->Image2, Settings->Image3, Settings->Image4}) {
        ASSERT_FALSE(image->Icon().Empty()) << image->Name;
        for (const std::string& r : image->Icon().Resources()) EXPECT_NE(vcl::FindPicture(r), nullptr) << r;
    }
    ASSERT_EQ(Settings->Memo1->Lines().size(), 3u);
    EXPECT_EQ(Settings->Memo1->Lines()[2], "information at http://www.kestrun.example/Tolvane/");
    EXPECT_EQ(Settings->OpenDialog1->Filter, "Executable Files (*.exe)|*.exe");
    EXPECT_EQ(Settings->OpenDialog1->FileName, "");
}

TEST_F(SettingsTest, LoadsOnceAtStartAndEndsClean) {
    struct Case {
        const char* what;
        std::vector<std::string> file;
        std::vector<std::string> boxes;
        const char* selected;
    } cases[] = {
        {"no key", {}, {"", "", "", "", "", ""}, "none"},
        {"each box its own value",
         {"\"NetApp\"=\"/n\"", "\"Telnet\"=\"/t\"", "\"AOL\"=\"/aol\"", "\"ICQ\"=\"/icq\"", "\"Browser\"=\"/b\"",
          "\"Email\"=\"/e\""},
         {"/e", "/b", "/icq", "/aol", "/t", "/n"},
         "none"},
        {"the last YES wins",
         {"\"HotBot\"=\"YES\"", "\"Lycos\"=\"YES\"", "\"Yahoo\"=\"NO\""},
         {"", "", "", "", "", ""},
         "4"},
        {"only exactly YES",
         {"\"Yahoo\"=\"yes\"", "\"InfoSeek\"=\"Yes\"", "\"Webcrawler\"=\"YES \""},
         {"", "", "", "", "", ""},
         "none"},
        {"first engine", {"\"Yahoo\"=\"YES\""}, {"", "", "", "", "", ""}, "1"},
    };
    for (const Case& c : cases) {
        config.WriteValues(c.file);
        Start();
        EXPECT_EQ(Texts(), c.boxes) << c.what;
        EXPECT_EQ(Selected(), c.selected) << c.what;
        EXPECT_TRUE(Clean()) << c.what;
        EXPECT_TRUE(ErrorTexts().empty()) << c.what;
        TearDown();
    }
}

TEST_F(SettingsTest, ValueOfAnotherTypeEndsTheLoadAndStartUpGoesOn) {
    config.WriteValues(
        {"\"Email\"=\"/e\"", "\"Browser\"=\"/b\"", "\"AOL\"=dword:00000001", "\"Telnet\"=\"/t\"", "\"Yahoo\"=\"YES\""});
    Start();
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'AOL'"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"/e", "/b", "", "", "", ""}));
    EXPECT_EQ(Selected(), "none");
    // The switch to Clean was skipped too: the boxes' changes left it Modified.
    EXPECT_TRUE(Modified());
    EXPECT_NE(Form1, nullptr);
    EXPECT_NE(vcl::Application->Forms().back(), Settings); // the windows after it were created
}

// The load stops at a value of another type; the boxes after it are empty only
// because they were never loaded, so Apply must not erase what the file holds.
TEST_F(SettingsTest, ApplyAfterAStoppedLoadKeepsTheValuesItNeverLoaded) {
    config.WriteValues({"\"Email\"=\"/e\"", "\"Browser\"=\"/b\"", "\"AOL\"=dword:00000001", "\"Telnet\"=\"/t\"",
                        "\"NetApp\"=\"/n\"", "\"Lycos\"=\"YES\""});
    Start();
    Open([&] {
        Settings->Edit1->TextEdited("/e2"); // a loaded box, edited
        Settings->Edit5->TextEdited("/t2"); // a box the load never reached, set by the person
        Apply();
        EXPECT_TRUE(Clean());
        Settings->SpeedButton2->Click();
    });
    EXPECT_EQ(ValueLines(), AsStored(std::vector<std::string>{
                                "\"Email\"=\"/e2\"", "\"Browser\"=\"/b\"", "\"AOL\"=dword:00000001",
                                "\"Telnet\"=\"/t2\"", "\"NetApp\"=\"/n\"", "\"Lycos\"=\"YES\"", "\"ICQ\"=\"\""}));
    // Choosing an engine decides all six flags.
    Settings->RadioButton1->Click();
    Apply();
    EXPECT_EQ(ReadSetting("Yahoo"), "YES");
    EXPECT_EQ(ReadSetting("Lycos"), "NO");
    EXPECT_EQ(ReadSetting("Webcrawler"), "NO");
}

// The usual file after an Apply holds one engine's "YES". Selecting that engine
// during a load that then stops is the file's choice, not the person's: it
// decides none of the flags the load never reached.
TEST_F(SettingsTest, EngineSelectedByAStoppedLoadLeavesTheUnreadFlagsAlone) {
    config.WriteValues({"\"HotBot\"=\"YES\"", "\"Lycos\"=dword:1", "\"InfoSeek\"=\"YES\""});
    Start();
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'Lycos'"});
    EXPECT_EQ(Selected(), "2");
    Open([&] {
        Settings->Edit1->TextEdited("/usr/bin/mail");
        Apply();
        Settings->SpeedButton2->Click();
    });
    EXPECT_EQ(ErrorTexts().size(), 1u); // Apply wrote without an error
    EXPECT_EQ(ValueLines(), AsStored(std::vector<std::string>{
                                "\"HotBot\"=\"YES\"", "\"Lycos\"=dword:1", "\"InfoSeek\"=\"YES\"",
                                "\"Email\"=\"/usr/bin/mail\"", "\"Browser\"=\"\"", "\"ICQ\"=\"\"", "\"AOL\"=\"\"",
                                "\"Telnet\"=\"\"", "\"NetApp\"=\"\"", "\"Yahoo\"=\"NO\"", "\"AltaVista\"=\"NO\""}));
    EXPECT_EQ(ReadSetting("InfoSeek"), "YES");
    EXPECT_EQ(ReadSetting("Webcrawler"), "");
}

TEST_F(SettingsTest, EditsAndNewSelectionsMakeItModifiedAndApplyWritesAllTwelveInOrder) {
    config.WriteValues({"\"HotBot\"=\"YES\""});
    Start();
    config.WriteValues({});          // the key without values: Apply's writes come in its order
    Settings->RadioButton2->Click(); // the selected engine clicked again: nothing changes
    EXPECT_TRUE(Clean());

    Open([&] {
        Settings->Edit2->TextEdited("/usr/bin/firefox");
        EXPECT_TRUE(Modified());
        Apply();
        EXPECT_TRUE(Clean());
        EXPECT_TRUE(Settings->Visible()); // Apply keeps the dialog open
        // Restoring a text is still a change.
        Settings->Edit2->TextEdited("/usr/bin/firefo");
        Settings->Edit2->TextEdited("/usr/bin/firefox");
        EXPECT_TRUE(Modified());
        Settings->SpeedButton2->Click(); // Cancel
    });
    EXPECT_FALSE(Settings->Visible());
    EXPECT_EQ(ValueLines(),
              AsStored(std::vector<std::string>{"\"Email\"=\"\"", "\"Browser\"=\"/usr/bin/firefox\"", "\"ICQ\"=\"\"",
                                                "\"AOL\"=\"\"", "\"Telnet\"=\"\"", "\"NetApp\"=\"\"",
                                                "\"Yahoo\"=\"NO\"", "\"HotBot\"=\"YES\"", "\"AltaVista\"=\"NO\"",
                                                "\"Lycos\"=\"NO\"", "\"InfoSeek\"=\"NO\"", "\"Webcrawler\"=\"NO\""}));

    // Another engine clicked: Modified, and the next Apply moves the "YES".
    Settings->RadioButton6->Click();
    EXPECT_TRUE(Modified());
    Apply();
    EXPECT_EQ(ReadSetting("HotBot"), "NO");
    EXPECT_EQ(ReadSetting("Webcrawler"), "YES");
}

TEST_F(SettingsTest, CancelKeepsEditsAndTheNextApplyOverwritesOutsideChanges) {
    config.WriteValues({"\"Email\"=\"/old\"", "\"Lycos\"=\"YES\""});
    Start();
    Open([] {
        Settings->PageControl1->TabSelected(1);
        Settings->Edit1->TextEdited("/new");
        Settings->Close(); // the close box
    });
    EXPECT_EQ(ReadSetting("Email"), "/old");
    // Another program changes the file meanwhile; the dialog keeps what it loaded.
    config.WriteValues({"\"Email\"=\"/old\"", "\"Lycos\"=\"NO\"", "\"Yahoo\"=\"YES\"", "\"Telnet\"=\"/outside\""});
    Open([this] {
        EXPECT_EQ(Settings->PageControl1->ActivePage(), Settings->TabSheet2);
        EXPECT_EQ(Settings->Edit1->Text(), "/new");
        EXPECT_TRUE(Modified());
        Apply();
        Settings->SpeedButton3->Click(); // Close, enabled again
    });
    EXPECT_EQ(ReadSetting("Email"), "/new");
    EXPECT_EQ(ReadSetting("Lycos"), "YES");
    EXPECT_EQ(ReadSetting("Yahoo"), "NO");
    EXPECT_EQ(ReadSetting("Telnet"), "");
}

TEST_F(SettingsTest, BrowseSharesOneOpenDialogAndFillsTheBoxEvenOnCancel) {
    config.WriteValues({"\"Email\"=\"/e\""});
    Start();
    backend->openDialogAnswers = {std::nullopt, std::nullopt, "/usr/bin/xterm", std::nullopt, std::nullopt};
    Settings->Button3->Click(); // cancelled, box already empty: nothing changes
    EXPECT_TRUE(Clean());
    Settings->Button1->Click(); // cancelled: the box takes the empty name
    EXPECT_EQ(Settings->Edit1->Text(), "");
    EXPECT_TRUE(Modified());
    Settings->Button5->Click(); // chosen
    Settings->Button4->Click(); // cancelled: the name chosen for the other box
    Settings->Button6->Click();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", "/usr/bin/xterm", "/usr/bin/xterm", "/usr/bin/xterm"}));
    EXPECT_EQ(backend->openDialogShowings, (std::vector<std::string>{"", "", "", "/usr/bin/xterm", "/usr/bin/xterm"}));
}

#ifndef _WIN32
// Failing writes of the settings file that stands in for the registry on Linux.
TEST_F(SettingsTest, FailingWriteStopsApplyAndLeavesItModified) {
    Start();
    const std::string longPath = "/" + std::string(3000, 'x');
    Settings->Edit1->TextEdited("/e");
    Settings->Edit2->TextEdited("/b");
    Settings->Edit3->TextEdited(longPath);
    Settings->Edit4->TextEdited("/aol");

    // The file may grow only a little: the long "ICQ" value does not fit.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Apply();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Failed to set data for 'ICQ'"});
    EXPECT_EQ(ValueLines(), AsStored(std::vector<std::string>{"\"Email\"=\"/e\"", "\"Browser\"=\"/b\""}));
    EXPECT_TRUE(Modified());
    Apply(); // pressed again once the disk has room
    EXPECT_EQ(ValueLines().size(), 12u);
    EXPECT_EQ(ReadSetting("ICQ"), longPath);
    EXPECT_TRUE(Clean());
}

// A value line the file store cannot read stops the load like a value of
// another type. Apply then leaves it byte for byte; only the person's own
// entry in that box replaces it.
TEST_F(SettingsTest, UnreadableLineStopsTheLoadAndApplyKeepsItUntilThePersonSetsIt) {
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n";
    const std::string rest = "\"Browser\"=\"/usr/bin/a\n\"Telnet\"=\"/t\"\n\"Yahoo\"=\"YES\"\n";
    config.WriteValues({"\"Email\"=\"/e\"", "\"Browser\"=\"/usr/bin/a", "\"Telnet\"=\"/t\"", "\"Yahoo\"=\"YES\""});
    Start();
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Failed to get data for 'Browser'"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"/e", "", "", "", "", ""}));
    Open([&] {
        Settings->Edit1->TextEdited("/e2");
        Apply();
        Settings->SpeedButton2->Click();
    });
    EXPECT_EQ(ErrorTexts().size(), 1u);
    EXPECT_EQ(ReadFile(config.RegFile()), head + "\"Email\"=\"/e2\"\n" + rest);

    Settings->Edit2->TextEdited("/usr/bin/browser");
    Apply();
    EXPECT_EQ(ReadFile(config.RegFile()),
              head + "\"Email\"=\"/e2\"\n\"Browser\"=\"/usr/bin/browser\"\n\"Telnet\"=\"/t\"\n\"Yahoo\"=\"YES\"\n");
    EXPECT_EQ(ReadSetting("Browser"), "/usr/bin/browser");
}

TEST_F(SettingsTest, FileThatIsNoRegistryFileIsNeverOverwritten) {
    fs::create_directories(config.RegFile().parent_path());
    const std::string notes = "my own notes, not settings\n";
    std::ofstream(config.RegFile(), std::ios::binary) << notes;
    Start();
    Settings->Edit1->TextEdited("/e");
    Apply();
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Failed to set data for 'Email'"});
    EXPECT_EQ(ReadFile(config.RegFile()), notes);
    EXPECT_TRUE(Modified());
}
#endif
