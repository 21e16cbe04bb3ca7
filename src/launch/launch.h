#pragma once
// LaunchProgram, the one way the system starts anything, and the rows of the
// popup menu's launch commands.
#include <optional>
#include <string>

// Hands the program and the parameter text (or none) to the shell's "open"
// operation and forgets about it: nothing is waited for, checked or reported.
void LaunchProgram(const std::string& program, const std::optional<std::string>& parameters);
// The same for a program whose output and errors go into a file, which is
// emptied first; nothing ever reads it.
void LaunchProgram(const std::string& program, const std::string& parameters, const std::string& outputFile);

inline constexpr const char* kMakerHost = "www.kestrun.example";
inline constexpr const char* kMakerHomePage = "http://www.kestrun.example/";
inline constexpr const char* kFeedbackAddress = "mailto:tolvane@kestrun.example";

namespace vcl {
class TMenuItem;
}
class TForm1;
template <class TOwnerForm>
class TForm1Design;

// A row of the table of launch commands (launch/launchcommands.h).
struct LaunchCommand {
    // The popup menu's item that runs it, a member of the design, which is
    // what &TForm1::Item names: kept as it is, it compares with no conversion.
    vcl::TMenuItem* TForm1Design<TForm1>::*item;
    const char* row;       // "L1", "L2", ...
    const char* setting;   // settings value naming the program, or nullptr
    const char* program;   // fixed program when no setting is named
    const char* parameter; // parameter text, or nullptr for none
};

// Reads the row's setting now (never cached) and launches.
void RunLaunchCommand(const LaunchCommand& command);
