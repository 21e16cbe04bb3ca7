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

// `change` lies more than kSettledAfter before `start`.
bool Settled(const timespec& change, const timespec& start) {
    const timespec limit{start.tv_sec - kSettledAfter.count(), start.tv_nsec};
    return change.tv_sec < limit.tv_sec || (change.tv_sec == limit.tv_sec && change.tv_nsec < limit.tv_nsec);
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

    // A file changed shortly before the read could change again without a
    // new stamp; its read is used once and not kept.
    timespec start{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    std::optional<FileStamp> stamp;
    DecodedFile decoded = LoadStore(file, &stamp);
    auto key = std::make_shared<const KeyValues>(
        ReadKey(decoded.kind == FileKind::NotRegistry ? std::string_view() : decoded.text, path));
    if (stamp && Settled(stamp->ctime, start)) gCached = Cached{file, std::move(folded), *stamp, key};
    return key;
}

} // namespace lnx::reg
