/*
 * Holds the single window-system backend and gives it default behaviour for opening files,
 * watching descriptors, starting a program with its output sent to a file, and sleeping.
 * GetBackend throws until SetBackend has installed one, so code that may run without a backend
 * tests HasBackend first.
 */
#include "platform/vcl/backend.h"

#include <chrono>
#include <thread>

#include "platform/rtl/exception.h"
#include "platform/win/shellexecute.h"

namespace vcl {

namespace {
Backend* current = nullptr;
}

Backend& GetBackend() {
    if (!current) throw Exception("No window system backend");
    return *current;
}

void Backend::ShellOpen(const std::string& program, const std::optional<std::string>& parameters) {
    ShellExecuteA(nullptr, "open", program.c_str(), parameters ? parameters->c_str() : nullptr, nullptr,
                  SW_SHOWNORMAL);
}

// The default watches nothing: the descriptor and callback are dropped.
void Backend::WatchDescriptor(int, std::function<void()>) {}

void Backend::StartWithOutput(const std::string& program, const std::string& parameters,
                              const std::string& outputFile) {
    StartProgramWithOutput(program.c_str(), parameters.c_str(), outputFile.c_str());
}

void Backend::Sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void SetBackend(Backend* backend) { current = backend; }

bool HasBackend() { return current != nullptr; }

} // namespace vcl
