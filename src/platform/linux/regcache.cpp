#include "platform/linux/regcache.h"

#include <ctime>
#include <mutex>
#include <optional>

#include "platform/linux/regfile.h"
#include "platform/linux/regnames.h"

namespace lnx::reg {
namespace {

struct Cached {
    std::string file;
    std::string path; // folded
    FileStamp stamp;
    std::shared_ptr<const KeyValues> key;
};

std::mutex gMutex;
std::optional<Cached> gCached;

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

std::shared_ptr<const KeyValues> CurrentKey(const std::string& file, std::string_view path) {
    std::lock_guard lock(gMutex);
    std::string folded = Folded(path);
    if (gCached && gCached->file == file && gCached->path == folded) {
        std::optional<FileStamp> now = StampOf(file);
        if (now && *now == gCached->stamp) return gCached->key;
    }
    gCached.reset();

    // The kernel stamps a change with the coarse clock. A file changed before
    // the tick the read starts in cannot change again without a later change
    // time; one changed within that tick could, unseen, so it is not kept.
    timespec start{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    std::optional<FileStamp> stamp;
    DecodedFile decoded = LoadStore(file, &stamp);
    auto key = std::make_shared<const KeyValues>(
        ReadKey(decoded.kind == FileKind::NotRegistry ? std::string_view() : decoded.text, path));
    if (stamp && Before(stamp->ctime, start)) gCached = Cached{file, std::move(folded), *stamp, key};
    return key;
}

} // namespace lnx::reg
