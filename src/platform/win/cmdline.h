#pragma once
// Splitting a parameter text into arguments the way programs built with the
// classic Windows C runtime split theirs, so stored launch entries keep
// meaning what their authors typed.
#include <string>
#include <vector>

namespace vcl {

// Splits the text that follows the program name:
// - blanks and tabs separate arguments; other bytes (>= 0x80 too) are kept;
// - a double quote starts or ends a quoted run and is dropped; inside a
//   quoted run, "" gives one literal quote and the run goes on;
// - 2n backslashes before a quote give n backslashes and the quote acts as
//   above; 2n+1 backslashes before a quote give n backslashes and a literal
//   quote; backslashes before anything else are kept as they are;
// - a quoted run with nothing in it ("") still makes an (empty) argument.
std::vector<std::string> SplitCommandLine(const std::string& params);

// Splits one of our own arguments into the words the run-time library's
// parameter access hands out, which is looser than the rules above:
// - every byte up to ' ' (blanks, tabs, line ends, other control
//   characters) separates words;
// - a double quote starts or ends a run in which nothing separates, and is
//   dropped; backslashes are ordinary bytes;
// - a word that is empty once its quotes are gone is no word, so nothing
//   written after it is lost.
std::vector<std::string> SplitParamWords(const std::string& arg);

} // namespace vcl
