/*
 * Builds the cache folder path from XDG_CACHE_HOME, then HOME, then the password database, taking
 * each only when its path starts with '/'.
 */
#include "platform/linux/cachefolder.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/linux/names.h"

namespace lnx {

std::string ProgramCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/Kestrun";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/Kestrun";
    // getpwuid_r places its strings in this buffer. A lookup that needs more, or finds no entry,
    // gives empty text.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir ||
        pw.pw_dir[0] != '/')
        return {};
    return std::string(pw.pw_dir) + "/.cache/Kestrun";
}

} // namespace lnx
