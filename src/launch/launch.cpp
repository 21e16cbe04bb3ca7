/*
 * Starts programs through the platform services; RunLaunchCommand turns a menu row into a program
 * and optional parameter before the shell open.
 */
#include "launch/launch.h"

#include "platform/services/services.h"
#include "settings/settingsstore.h"

void LaunchProgram(const std::string& program, const std::optional<std::string>& parameters) {
    // Empty program text stays empty text; only "no parameters" is none.
    sys::Services().ShellOpen(program, parameters);
}

void LaunchProgram(const std::string& program, const std::string& parameters, const std::string& outputFile) {
    sys::Services().StartWithOutput(program, parameters, outputFile);
}

void RunLaunchCommand(const LaunchCommand& command) {
    // A named setting wins over the fixed program and is read at every call.
    std::string program = command.setting ? ReadSetting(command.setting) : std::string(command.program);
    std::optional<std::string> parameters;
    if (command.parameter) parameters = command.parameter;
    LaunchProgram(program, parameters);
}
