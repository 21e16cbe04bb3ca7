// Web search: the encoding of the terms, the walk over the engines with its
// reads and launches in order, and the search dialog run from start to close.
#include <map>
#include <stdexcept>

#include "unit/app_fixture.h"

#include "launch/Searchthenet.h"
#include "launch/websearch.h"
#include "platform/rtl/exception.h"
#include "platform/vcl/pictures.h"
#include "shell/mainwindow.h"

// Only a blank becomes '+'. Every other byte passes unchanged, including '+', '%', tab, bytes
// above 127 and NUL.
TEST(EncodeSearchTerms, TurnsEachBlankIntoAPlusAndNothingElse) {
    struct Case {
        std::string terms, encoded;
    } cases[] = {
        {"cheap cars", "cheap+cars"},
        {"a  b", "a++b"},
        {" a ", "+a+"},
        {"   ", "+++"},
        {"", ""},
        {"c++ & more", "c+++&+more"},
        {"Type here!", "Type+here!"},
        {"tab\there", "tab\there"},
        {"50% off?/#x=y", "50%+off?/#x=y"},
        {"caf\xE9 cr\xE8me", "caf\xE9+cr\xE8me"},
        {std::string("nul\0 byte", 9), std::string("nul\0+byte", 9)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeSearchTerms(c.terms), c.encoded) << c.terms;
        // The replacement is one byte for one byte, so the length never changes: "c++ & more" has
        // 10 bytes going in and 10 coming out.
        EXPECT_EQ(EncodeSearchTerms(c.terms).size(), c.terms.size());
    }
}

// The order matters, because the search walks the engines in table order.
TEST(SearchEngines, TableKeepsTheOrderNamesAndPrefixes) {
    const char* names[] = {"Yahoo", "HotBot", "AltaVista", "Lycos", "InfoSeek", "Webcrawler"};
    const char* prefixes[] = {"/bin/search?p=",          "/hResult.html?MT=", "/cgi-bin/query?pg=q&what=web&kl=XX&q=",
                              "/cgi-bin/pursuit?query=", "/Titles?qt=",       "/cgi-bin/WebQuery?searchText="};
    for (std::size_t i = 0; i < kSearchEngines.size(); ++i) {
        EXPECT_STREQ(kSearchEngines[i].Name, names[i]);
        EXPECT_STREQ(kSearchEngines[i].QueryPrefix, prefixes[i]);
        EXPECT_EQ(QueryAddress(kSearchEngines[i], "x+y"),
                  std::string("http://") + kSearchEngines[i].Host + prefixes[i] + "x+y");
    }
}

namespace {

// Settings held in a map; every read and launch is written to the trace.
struct TracedSettings {
    std::map<std::string, std::string> values;
    std::string failing; // a read of this name fails
    // Every read and launch, in the order the search made them.
    std::vector<std::string> trace;
    // Counts the reads of Browser; each one returns the value with "#n" added, so a launch shows
    // which read supplied it.
    int browserReads = 0;

    // Both lambdas capture this, so the settings object must outlive every call the search makes
    // through them.
    SearchCalls Calls() {
        return {[this](const std::string& name) {
                    trace.push_back("read " + name);
                    // The read is traced before it throws, so a failing read is always the last
                    // entry in the trace.
                    if (name == failing) throw rtl::ERegistryException("Invalid data type for '" + name + "'");
                    // An unset Browser still reads as "#1", "#2" and so on, because "#" and the
                    // count are added to an empty value.
                    if (name == "Browser") return values["Browser"] + "#" + std::to_string(++browserReads);
                    auto it = values.find(name);
                    // A missing name reads as an empty string, which the search treats as an
                    // engine that is not on.
                    return it == values.end() ? std::string() : it->second;
                },
                [this](const std::string& program, const std::string& address) {
                    trace.push_back("launch " + program + " " + address);
                }};
    }
};

} // namespace

TEST(RunWebSearch, ReadsAndLaunchesInterleaveInTableOrder) {
    // The trace when no engine is on: each flag is read once, in table order, with no Browser read
    // and no launch.
    const std::vector<std::string> allFlags = {"read Yahoo", "read HotBot",   "read AltaVista",
                                               "read Lycos", "read InfoSeek", "read Webcrawler"};
    struct Case {
        const char* what;
        std::map<std::string, std::string> values;
        std::vector<std::string> trace;
    } cases[] = {
        {"two on",
         {{"Browser", "/usr/bin/b"}, {"Yahoo", "YES"}, {"Lycos", "YES"}, {"HotBot", "NO"}},
         {"read Yahoo", "read Browser", "launch /usr/bin/b#1 http://search.yahoo.com/bin/search?p=cheap+cars",
          "read HotBot", "read AltaVista", "read Lycos", "read Browser",
          "launch /usr/bin/b#2 http://www.lycos.com/cgi-bin/pursuit?query=cheap+cars", "read InfoSeek",
          "read Webcrawler"}},
        {"none on", {{"Browser", "/usr/bin/b"}}, allFlags},
        {"only exactly YES counts",
         {{"Yahoo", "yes"},
          {"HotBot", "Yes"},
          {"AltaVista", "YES "},
          {"Lycos", " YES"},
          {"InfoSeek", "YESS"},
          {"Webcrawler", "NO"}},
         allFlags},
    };
    for (const Case& c : cases) {
        TracedSettings settings;
        settings.values = c.values;
        // For each engine, the flag is read; only an exact "YES" is followed by a Browser read and
        // then a launch. In "two on" that means Yahoo with #1 and Lycos with #2.
        RunWebSearch("cheap cars", settings.Calls());
        EXPECT_EQ(settings.trace, c.trace) << c.what;
    }
}

TEST(RunWebSearch, AllSixOnLaunchSixTimesReadingTheBrowserEachTime) {
    TracedSettings settings;
    // Every engine on, while Browser stays unset.
    for (const SearchEngine& e : kSearchEngines) settings.values[e.Name] = "YES";
    RunWebSearch("", settings.Calls());
    std::vector<std::string> launches;
    for (const std::string& t : settings.trace)
        if (t.rfind("launch", 0) == 0) launches.push_back(t);
    ASSERT_EQ(launches.size(), 6u);
    // With Browser unset, each program is "#" plus its read count, so the lines read "launch #1
    // ...", "launch #2 ..." and so on.
    for (std::size_t i = 0; i < 6; ++i)
        // Empty terms leave the bare prefix; each launch has a browser read of its own.
        EXPECT_EQ(launches[i], "launch #" + std::to_string(i + 1) + " " + QueryAddress(kSearchEngines[i], ""));
    EXPECT_EQ(settings.browserReads, 6);
}

// Setup: Yahoo is unset and HotBot is on. In the Lycos case HotBot launches with /b#1, then the
// Lycos read throws, so InfoSeek is never reached. In the Browser case the throw comes before any
// launch.
TEST(RunWebSearch, FailingReadEndsTheWalkAndEarlierLaunchesStand) {
    struct Case {
        std::string failing;
        std::vector<std::string> trace;
    } cases[] = {
        {"Lycos",
         {"read Yahoo", "read HotBot", "read Browser", "launch /b#1 http://www.hotbot.com/hResult.html?MT=x",
          "read AltaVista", "read Lycos"}},
        {"Browser", {"read Yahoo", "read HotBot", "read Browser"}},
    };
    for (const Case& c : cases) {
        TracedSettings settings;
        settings.values = {{"Browser", "/b"}, {"HotBot", "YES"}, {"InfoSeek", "YES"}};
        settings.failing = c.failing;
        // The ERegistryException from the read comes out of RunWebSearch as that same type.
        EXPECT_THROW(RunWebSearch("x", settings.Calls()), rtl::ERegistryException) << c.failing;
        EXPECT_EQ(settings.trace, c.trace) << c.failing;
    }
}

class SearchDialogTest : public AppFixture {
protected:
    // Opens the dialog from the tray menu; `person` acts while it is shown.
    void OpenFromMenu(std::function<void()> person) {
        // Runs the person only when the search dialog is the form being shown modally; other modal
        // forms are ignored.
        backend->onModal = [person](vcl::TForm& form) {
            if (&form == SearchNet) person();
        };
        // The person acts while the dialog is shown, and Click returns only after that.
        Form1->SearchtheNet1->Click();
    }
    std::vector<std::string> Launched() const {
        std::vector<std::string> out;
        for (const auto& r : backend->shellRequests) out.push_back(r.program + " " + r.parameters.value_or("<none>"));
        return out;
    }
};

TEST_F(SearchDialogTest, MatchesItsDesign) {
    Start();
    EXPECT_EQ(SearchNet->Caption(), "Search the internet!");
    EXPECT_EQ(SearchNet->ClientWidth(), 280);
    EXPECT_EQ(SearchNet->ClientHeight(), 78);
    EXPECT_EQ(SearchNet->BorderStyle(), vcl::TFormBorderStyle::Dialog);
    EXPECT_TRUE(SearchNet->HasBorderIcon(vcl::TBorderIcon::SystemMenu));
    EXPECT_FALSE(SearchNet->HasBorderIcon(vcl::TBorderIcon::Minimize));
    EXPECT_EQ(SearchNet->Position(), vcl::TPosition::ScreenCenter);
    EXPECT_EQ(SearchNet->Label1->Caption(), "Search for..");
    EXPECT_EQ(SearchNet->Label1->Font().Name, "Times New Roman");
    EXPECT_EQ(SearchNet->Label1->Font().Height, -15);
    EXPECT_EQ(SearchNet->Label1->Font().Charset, vcl::TFontCharset::Ansi);
    EXPECT_EQ(SearchNet->ComboBox1->Text(), "Type here!");
    EXPECT_EQ(SearchNet->ComboBox1->Items(), (std::vector<std::string>{"Cars", "Computers", "HTML", "Family", "Schools",
                                                                       "Downloads", "Shareware", "Free Stuff"}));
    EXPECT_EQ(SearchNet->ComboBox1->Style, vcl::TComboBoxStyle::DropDown);
    EXPECT_EQ(SearchNet->ComboBox1->TabOrder(), 0);
    EXPECT_EQ(SearchNet->BitBtn1->Caption(), "&Search");
    EXPECT_EQ(SearchNet->BitBtn1->TabOrder(), 1);
    EXPECT_EQ(SearchNet->BitBtn1->Glyph().NumGlyphs, 2);
    EXPECT_NE(vcl::FindPicture(SearchNet->BitBtn1->Glyph().Resource), nullptr);
    // Enter and Escape do nothing: no default and no cancel button.
    EXPECT_FALSE(SearchNet->BitBtn1->Default);
    EXPECT_FALSE(SearchNet->BitBtn1->Cancel);
    // The button sets no modal result of its own.
    EXPECT_EQ(SearchNet->BitBtn1->ModalResult, vcl::mrNone);
}

TEST_F(SearchDialogTest, SearchLaunchesPerEngineThenClosesAndKeepsTheText) {
    // The Browser is set, and only Yahoo and Lycos are on.
    config.WriteValues({"\"Browser\"=\"/usr/bin/firefox\"", "\"Yahoo\"=\"YES\"", "\"Lycos\"=\"YES\""});
    Start();
    OpenFromMenu([] {
        SearchNet->ComboBox1->TextEdited("cheap cars");
        SearchNet->BitBtn1->Click();
        // Once the click has run, the dialog is no longer open and waiting.
        EXPECT_FALSE(SearchNet->Visible() && SearchNet->ModalResult() == vcl::mrNone);
    });
    EXPECT_FALSE(SearchNet->Visible());
    EXPECT_EQ(Launched(),
              (std::vector<std::string>{"/usr/bin/firefox http://search.yahoo.com/bin/search?p=cheap+cars",
                                        "/usr/bin/firefox http://www.lycos.com/cgi-bin/pursuit?query=cheap+cars"}));
    EXPECT_TRUE(ErrorTexts().empty());

    // The next opening shows the same text; the browser is read anew.
    config.WriteValues({"\"Yahoo\"=\"YES\""});
    OpenFromMenu([] {
        EXPECT_EQ(SearchNet->ComboBox1->Text(), "cheap cars");
        // Item 7 is the eighth entry, "Free Stuff", which is encoded as "Free+Stuff".
        SearchNet->ComboBox1->ItemPicked(7);
        SearchNet->BitBtn1->Click();
    });
    // Two launches from the first opening plus one from this one.
    ASSERT_EQ(backend->shellRequests.size(), 3u);
    // No browser set: the program text stays empty and the desktop's handler takes the address.
    EXPECT_EQ(Launched()[2], " http://search.yahoo.com/bin/search?p=Free+Stuff");
}

// Each opening selects the box's whole text, so that what a person types
// right away replaces it instead of joining the text of the last search.
TEST_F(SearchDialogTest, TypingRightAfterEachOpeningSearchesExactlyTheTypedTerms) {
    config.WriteValues({"\"Browser\"=\"b\"", "\"Yahoo\"=\"YES\""});
    Start();
    // The second opening starts with "cheap cars" in the box, yet its address must carry "boats"
    // alone.
    for (const char* terms : {"cheap cars", "boats"})
        OpenFromMenu([terms] {
            SearchNet->ComboBox1->SetSelText(terms); // typed at once, no click first
            SearchNet->BitBtn1->Click();
        });
    EXPECT_EQ(Launched(), (std::vector<std::string>{"b http://search.yahoo.com/bin/search?p=cheap+cars",
                                                    "b http://search.yahoo.com/bin/search?p=boats"}));
}

TEST_F(SearchDialogTest, UntouchedTextIsSearchedAndClosingWithoutSearchLaunchesNothing) {
    config.WriteValues({"\"Browser\"=\"b\"", "\"Webcrawler\"=\"YES\""});
    Start();
    // Closing without searching launches nothing.
    OpenFromMenu([] { SearchNet->Close(); }); // the close box
    EXPECT_TRUE(backend->shellRequests.empty());
    // The untouched text "Type here!" is searched as "Type+here!", with the '!' kept as it is.
    OpenFromMenu([] { SearchNet->BitBtn1->Click(); });
    EXPECT_EQ(Launched(),
              std::vector<std::string>{"b http://www.webcrawler.com/cgi-bin/WebQuery?searchText=Type+here!"});
}

TEST_F(SearchDialogTest, FailingReadShowsTheErrorAndLeavesTheDialogOpen) {
    // AltaVista is stored as a dword, so reading it as text fails.
    config.WriteValues(
        {"\"Browser\"=\"b\"", "\"Yahoo\"=\"YES\"", "\"AltaVista\"=dword:00000001", "\"Webcrawler\"=\"YES\""});
    Start();
    // The settings dialog's load met the same value at start-up.
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'AltaVista'"});
    // Cleared so that the check below sees only the error from this search.
    backend->errorBoxes.clear();
    bool openAfterSearch = false;
    OpenFromMenu([&] {
        // The handler runs inside SafeCall, so its exception becomes the error box checked below
        // and does not escape the person lambda.
        vcl::Application->SafeCall([] { SearchNet->BitBtn1Click(SearchNet->BitBtn1); });
        // Taken before Close, because after Close the dialog is no longer visible.
        openAfterSearch = SearchNet->Visible() && SearchNet->ModalResult() == vcl::mrNone;
        SearchNet->Close();
    });
    EXPECT_TRUE(openAfterSearch);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid data type for 'AltaVista'"});
    // Yahoo was launched before the AltaVista read failed, and Webcrawler was never reached.
    EXPECT_EQ(Launched(), std::vector<std::string>{"b http://search.yahoo.com/bin/search?p=Type+here!"});
}
