#pragma once
// Where the registry file lives and how it is read and replaced. Reads take
// no lock and create nothing. Updates hold an exclusive flock on a lock file
// beside the file they replace (the symlink's target, when it is one; the
// wait for it is bounded), re-read the file under it, and replace it by an
// fsync'ed temporary file with the old owner and mode and a rename, so a kill
// at any moment leaves the old file or the new one.
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "platform/linux/names.h"
#include "platform/linux/regdecode.h"
#include "platform/win/registry.h"

namespace lnx::reg {

struct StorePaths {
    std::string dir;  // .../Kestrun
    std::string file; // .../Kestrun/Tolvane.reg
};

// From XDG_CONFIG_HOME, else HOME, else the password database; nothing when
// none of them gives an absolute folder.
std::optional<StorePaths> LocateStore();

// What tells one version of a file from another without reading it.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileStamp& o) const;
};

// The stamp of the file a path names now; nothing when it cannot be seen.
std::optional<FileStamp> StampOf(const std::string& file);

// The file as a reader sees it. Missing counts as Empty; unreadable, not a
// regular file, or too large counts as NotRegistry. `stamp`, when given, gets
// the stamp of the very file read, or nothing when there was none.
DecodedFile LoadStore(const std::string& file, std::optional<FileStamp>* stamp = nullptr);

struct EditResult {
    LONG status = ERROR_SUCCESS;
    std::optional<std::string> text; // the new text; none leaves the file alone
};
using Edit = std::function<EditResult(const std::string& current)>;

// Runs `edit` under the lock on the current text (empty for a missing or
// empty file) and stores what it returns. ERROR_BADDB when the file is not a
// registry file, ERROR_LOCK_FAILED when another writer keeps the lock for
// seconds, ERROR_INVALID_PARAMETER when the new text is no UTF-8 and the file
// is UTF-16; other errors when the file system refuses. The file keeps its
// encoding and byte-order mark.
LONG UpdateStore(const StorePaths& paths, const Edit& edit);

} // namespace lnx::reg
