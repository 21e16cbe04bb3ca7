/*
 * Keeps the program path and the split parameter words in file-level state set by SetCommandLine.
 * ParamCount and ParamStr read that state afterwards.
 */
#include "platform/rtl/sysutils.h"

namespace rtl {

namespace {
// The cast to unsigned makes bytes from 128 up ordinary characters, not breaks.
bool IsWordBreak(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string programPath;
std::vector<std::string> parameters;
} // namespace

void SetCommandLine(const std::string& path, const std::vector<std::string>& args) {
    programPath = path;
    parameters.clear();
    for (const auto& arg : args)
        for (auto& word : SplitParamWords(arg)) parameters.push_back(std::move(word));
}

std::vector<std::string> SplitParamWords(const std::string& arg) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : arg) {
        // Worked example: `a "b c"d` gives "a" and then "b cd". The quotes only switch grouping on
        // and off and are never stored.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && IsWordBreak(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Counts words, not the original arguments.
int ParamCount() { return static_cast<int>(parameters.size()); }

std::string ParamStr(int index) {
    if (index == 0) return programPath;
    // Indexes 1 to ParamCount map to the 0-based vector. Negative indexes and indexes past the
    // count fall through to empty text.
    if (index >= 1 && index <= ParamCount()) return parameters[static_cast<std::size_t>(index - 1)];
    return {};
}

std::string LowerCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace rtl
