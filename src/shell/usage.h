#pragma once
// The command line's two conventional options, answered before anything else
// starts: "--help" and "--version" print their text and the program ends.
#include <optional>
#include <string>

// The text to print when one of the words is "--help" or "--version" (the first
// of them wins); nothing otherwise.
std::optional<std::string> UsageText(int argc, const char* const* argv);
