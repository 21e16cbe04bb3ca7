/*
 * Searches the web with one browser launch per enabled engine, in table order; reads and launches
 * go through SearchCalls, which the one-argument overload fills with the settings store and
 * LaunchProgram.
 */
#include "launch/websearch.h"

#include <optional>

#include "launch/launch.h"
#include "settings/settingsstore.h"

const std::array<SearchEngine, 6> kSearchEngines = {{
    {"Yahoo", "search.yahoo.com", "/bin/search?p="},
    {"HotBot", "www.hotbot.com", "/hResult.html?MT="},
    {"AltaVista", "www.altavista.com", "/cgi-bin/query?pg=q&what=web&kl=XX&q="},
    {"Lycos", "www.lycos.com", "/cgi-bin/pursuit?query="},
    {"InfoSeek", "www.infoseek.com", "/Titles?qt="},
    {"Webcrawler", "www.webcrawler.com", "/cgi-bin/WebQuery?searchText="},
}};

// Only spaces change: "red fox" becomes "red+fox"; nothing else is escaped.
std::string EncodeSearchTerms(const std::string& terms) {
    std::string out = terms;
    for (char& c : out)
        if (c == ' ') c = '+';
    return out;
}

std::string QueryAddress(const SearchEngine& engine, const std::string& encodedTerms) {
    return std::string("http://") + engine.Host + engine.QueryPrefix + encodedTerms;
}

void RunWebSearch(const std::string& terms, const SearchCalls& calls) {
    const std::string encoded = EncodeSearchTerms(terms);
    for (const SearchEngine& engine : kSearchEngines) {
        // An engine counts only when the setting under its name is on; with none on, nothing
        // launches.
        if (!FlagIsOn(calls.read(engine.Name))) continue;
        // Read for every launch: another program may change it meanwhile.
        std::string browser = calls.read(SettingNames::Browser);
        calls.launch(browser, QueryAddress(engine, encoded));
    }
}

void RunWebSearch(const std::string& terms) {
    RunWebSearch(terms, {&ReadSetting, [](const std::string& program, const std::string& address) {
                             LaunchProgram(program, address);
                         }});
}
