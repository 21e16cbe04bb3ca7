/*
 * Holds the one window system backend that GetBackend returns and SetBackend replaces. The base
 * Backend opens programs through ShellExecuteA and ignores descriptor watches.
 */
#include "platform/backend.h"

#include "platform/exception.h"
#include "platform/shellexecute.h"

namespace vcl {

namespace {
Backend* current = nullptr;
}

// Throws rather than return a null reference while no backend is set or it was set to nullptr.
Backend& GetBackend() {
    if (!current) throw Exception("No window system backend");
    return *current;
}

void Backend::ShellOpen(const std::string& program, const std::optional<std::string>& parameters) {
    ShellExecuteA(nullptr, "open", program.c_str(), parameters ? parameters->c_str() : nullptr, nullptr,
                  SW_SHOWNORMAL);
}

void Backend::WatchDescriptor(int, std::function<void()>) {}

void SetBackend(Backend* backend) { current = backend; }

bool HasBackend() { return current != nullptr; }

} // namespace vcl
