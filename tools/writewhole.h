#pragma once
// How the generators write what they make: whole or not at all. The text goes
// into a new file beside the target, which is renamed over it once written, so
// that a failed write (a full disk, a killed build) never leaves a cut file
// newer than its input, which the next build would take as done.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace gen {

// Writes content to path whole; false (and path as it was) when it cannot.
inline bool WriteWhole(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::path temporary = path;
    temporary += ".part-";
    temporary += std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

// The same, leaving the file alone when it already holds the content, so that
// an input saved without a change rebuilds nothing.
inline bool WriteWholeIfChanged(const std::filesystem::path& path, const std::string& content) {
    std::ifstream old(path, std::ios::binary);
    if (old) {
        std::stringstream current;
        current << old.rdbuf();
        if (current.str() == content) return true;
    }
    return WriteWhole(path, content);
}

} // namespace gen
