#pragma once
// Web search: the search engines, the encoding of the terms, and the search
// that starts the browser once per engine switched on in the settings.
#include <array>
#include <functional>
#include <string>

struct SearchEngine {
    const char* Name; // also the name of the engine's on/off setting
    const char* Host;
    const char* QueryPrefix; // path and query up to the "=" that takes the terms
};

// In the order engines are tried and launched.
extern const std::array<SearchEngine, 6> kSearchEngines;

// Every blank becomes "+"; nothing else changes, so the length stays the same.
std::string EncodeSearchTerms(const std::string& terms);

// "http://" + host + query prefix + encoded terms.
std::string QueryAddress(const SearchEngine& engine, const std::string& encodedTerms);

// Encodes the terms once, then for each engine in table order reads its flag
// and, when it is exactly "YES", reads "Browser" again and launches it with the
// engine's query address. A failing read ends the search with its error; the
// launches made before it stand.
void RunWebSearch(const std::string& terms);

// The same walk over given settings reads and launches.
struct SearchCalls {
    std::function<std::string(const std::string& name)> read;
    std::function<void(const std::string& program, const std::string& address)> launch;
};
void RunWebSearch(const std::string& terms, const SearchCalls& calls);
