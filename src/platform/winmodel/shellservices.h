#pragma once
// The services' shell requests as every platform makes them: through the win
// calls for the shell's "open" and a start with output, which each platform
// defines (linux/shellexecute.cpp, windows/shellexecute.cpp). Inline, so that
// the services that derive from it bring the calls in with their own code.
#include <optional>
#include <string>

#include "platform/services/services.h"
#include "platform/win/shellexecute.h"

namespace win {

class ShellServices : public sys::SystemServices {
public:
    void ShellOpen(const std::string& program, const std::optional<std::string>& parameters) override {
        ShellExecuteA(nullptr, "open", program.c_str(), parameters ? parameters->c_str() : nullptr, nullptr,
                      SW_SHOWNORMAL);
    }
    void StartWithOutput(const std::string& program, const std::string& parameters,
                         const std::string& outputFile) override {
        StartProgramWithOutput(program.c_str(), parameters.c_str(), outputFile.c_str());
    }
};

} // namespace win
