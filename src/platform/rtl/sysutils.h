#pragma once
// Run-time library helpers: command-line parameters and text functions.
#include <string>
#include <vector>

namespace rtl {

// Set once by the program entry. Parameter 0 is the program's own full path;
// the others are the words of the arguments, each argument split further as
// SplitParamWords says (blanks and control characters separate, double
// quotes group and are dropped).
void SetCommandLine(const std::string& programPath, const std::vector<std::string>& args);
// Splits one of our own arguments into the words the run-time library's
// parameter access hands out, which is looser than the Windows C runtime's
// splitting of a command line:
// - every byte up to ' ' (blanks, tabs, line ends, other control
//   characters) separates words;
// - a double quote starts or ends a run in which nothing separates, and is
//   dropped; backslashes are ordinary bytes;
// - a word that is empty once its quotes are gone is no word, so nothing
//   written after it is lost.
std::vector<std::string> SplitParamWords(const std::string& arg);

int ParamCount();
// Parameter by index; empty text for an index beyond the count.
std::string ParamStr(int index);

// Lower-cases the letters A to Z only; every other byte stays.
std::string LowerCase(const std::string& s);

} // namespace rtl
