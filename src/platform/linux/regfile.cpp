#include "platform/linux/regfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/linux/fd.h"
#include "platform/linux/names.h"

namespace lnx::reg {
namespace {

// Far beyond any settings file; larger files are refused rather than loaded.
constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

// How long a write waits for another writer's lock. Writes run on the GUI
// thread, so a writer that hangs with the lock must not hang us too.
constexpr std::chrono::milliseconds kLockWait{3000};

LONG FromErrno(int e) {
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_OUTOFMEMORY;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    default:
        return ERROR_WRITE_FAULT;
    }
}

std::string DirName(const std::string& path) {
    auto cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

FileStamp StampFrom(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

struct RawFile {
    int err = 0; // errno of a failed open or read
    bool exists = false;
    bool usable = false; // a regular file of acceptable size
    mode_t mode = 0600;
    uid_t uid = 0;
    gid_t gid = 0;
    FileStamp stamp;
    std::string bytes;
};

// O_NONBLOCK so that a FIFO in the file's place cannot stall us.
RawFile ReadRaw(const std::string& path) {
    RawFile r;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno != ENOENT && errno != ENOTDIR) r.err = errno;
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.err = errno;
        return r;
    }
    r.exists = true;
    r.mode = st.st_mode & 07777;
    r.uid = st.st_uid;
    r.gid = st.st_gid;
    r.stamp = StampFrom(st);
    if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxFileSize) return r;

    r.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == r.bytes.size()) {
            if (got > kMaxFileSize) return r;
            r.bytes.resize(got * 2);
        }
        ssize_t n = ::read(fd.get(), r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.err = errno;
            return r;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > kMaxFileSize) return r;
    r.bytes.resize(got);
    r.usable = true;
    return r;
}

// The file a chain of symlinks ends at, existing or not, so that the new
// file replaces the target and the link stays a link.
bool ResolveLinks(const std::string& path, std::string& out) {
    std::string cur = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(cur.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            out = cur; // a dangling link: the new file becomes its target
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            out = cur;
            return true;
        }
        std::vector<char> buf(256);
        for (;;) {
            ssize_t n = ::readlink(cur.c_str(), buf.data(), buf.size());
            if (n < 0) return false;
            if (static_cast<std::size_t>(n) < buf.size()) {
                std::string link(buf.data(), static_cast<std::size_t>(n));
                cur = link.starts_with('/') ? link : DirName(cur) + "/" + link;
                break;
            }
            buf.resize(buf.size() * 2);
        }
    }
    errno = ELOOP;
    return false;
}

// What we create goes to whoever owns the folder it is created in, and the
// file we replace keeps its owner: root writing someone's settings (sudo
// keeps HOME) must not take them away from that person. A writer that may
// not give things away keeps what the system gives it, with the group alone
// handed over when that is allowed.
struct Owner {
    uid_t uid;
    gid_t gid;
};

bool OwnerOf(const std::string& path, Owner& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    out = {st.st_uid, st.st_gid};
    return true;
}

template <typename Chown>
bool HandOver(Chown chownTo, const Owner& owner) {
    if (owner.uid == ::geteuid() && owner.gid == ::getegid()) return true;
    if (chownTo(owner.uid, owner.gid) == 0) return true;
    if (errno != EPERM) return false;
    return chownTo(static_cast<uid_t>(-1), owner.gid) == 0 || errno == EPERM;
}

bool HandOverFd(int fd, const Owner& owner) {
    return HandOver([fd](uid_t u, gid_t g) { return ::fchown(fd, u, g); }, owner);
}

// Creates the missing folders of `dir` as 0700, whatever the umask says.
bool MakeFolders(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    for (std::size_t cut = dir.find('/', 1);; cut = dir.find('/', cut + 1)) {
        std::string part = dir.substr(0, cut);
        if (::mkdir(part.c_str(), 0700) == 0) {
            Owner parent{};
            if (!OwnerOf(DirName(part), parent) ||
                !HandOver([&](uid_t u, gid_t g) { return ::lchown(part.c_str(), u, g); }, parent) ||
                ::chmod(part.c_str(), 0700) != 0)
                return false;
        } else if (errno != EEXIST) {
            return false;
        } else if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
        if (cut == std::string::npos) return true;
    }
}

constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kTempAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string TempName(const std::string& base) {
    unsigned char noise[kTempSuffixLength] = {};
    if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
        static unsigned counter = 0;
        unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        for (auto& b : noise) b = static_cast<unsigned char>(seed >>= 3);
    }
    std::string name = "." + base + std::string(kTempInfix);
    for (auto b : noise) name += kTempAlphabet[b % kTempAlphabet.size()];
    return name;
}

bool IsTempName(std::string_view name, const std::string& base) {
    std::size_t prefix = 1 + base.size() + kTempInfix.size();
    if (name.size() != prefix + kTempSuffixLength || name[0] != '.' || name.substr(1, base.size()) != base ||
        name.substr(1 + base.size(), kTempInfix.size()) != kTempInfix)
        return false;
    return name.substr(prefix).find_first_not_of(kTempAlphabet) == std::string_view::npos;
}

// A temporary file left by a writer that was killed. Only called under the
// lock, so no live writer can own one.
void RemoveStaleTemps(const std::string& dir, const std::string& base) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* d = ::fdopendir(dfd);
    if (!d) {
        ::close(dfd);
        return;
    }
    while (dirent* ent = ::readdir(d)) {
        struct stat st {};
        if (IsTempName(ent->d_name, base) && ::fstatat(dfd, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(dfd, ent->d_name, 0);
    }
    ::closedir(d);
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::string& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    // Some file systems cannot sync a folder; the rename is then as durable as they allow.
    return ::fsync(fd.get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}

LONG ReplaceFile(const std::string& target, const std::string& content, const RawFile& old) {
    std::string dir = DirName(target);
    std::string base = BaseName(target);
    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = dir + "/" + TempName(base);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (raw < 0 && errno != EEXIST) return FromErrno(errno);
    }
    if (raw < 0) return ERROR_WRITE_FAULT;

    Fd fd(raw);
    Owner owner{old.uid, old.gid};
    // The mode after the owner: a change of owner may clear mode bits.
    bool ok = (old.exists || OwnerOf(dir, owner)) && HandOverFd(fd.get(), owner) && ::fchmod(fd.get(), old.mode) == 0 &&
              WriteAll(fd.get(), content) && ::fsync(fd.get()) == 0 && fd.close() == 0 &&
              ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        int err = errno;
        ::unlink(temp.c_str());
        return FromErrno(err);
    }
    return SyncFolder(dir) ? ERROR_SUCCESS : FromErrno(errno);
}

// The lock file stays for good; a new one gets 0600 whatever the umask, or
// a umask without owner write would lock out every later writer.
int OpenLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
        Owner owner{};
        if (!OwnerOf(DirName(path), owner) || !HandOverFd(fd, owner) || ::fchmod(fd, 0600) != 0) {
            int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        return fd;
    }
    if (errno != EEXIST) return -1;
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
}

// The wait for the lock blocks in the kernel, which hands a freed lock to
// the writers that wait for it; polling would starve behind a writer that
// takes it again at once. A timer signal aimed at this thread ends the wait
// at the deadline: its handler does nothing, but flock returns EINTR. The
// timer repeats, in case a signal lands just before flock starts to wait.
extern "C" void WakeFromLockWait(int) {}

int LockWaitSignal() {
    static const int sig = [] {
        const int s = SIGRTMAX - 2;
        struct sigaction wake {};
        wake.sa_handler = WakeFromLockWait; // no SA_RESTART: the wait must end
        sigemptyset(&wake.sa_mask);
        ::sigaction(s, &wake, nullptr);
        return s;
    }();
    return sig;
}

LONG TakeLock(int fd, std::chrono::steady_clock::time_point deadline) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return ERROR_SUCCESS;
    if (errno != EWOULDBLOCK && errno != EINTR) return ERROR_LOCK_FAILED;

    const int sig = LockWaitSignal();
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = sig;
    ev._sigev_un._tid = ::gettid();
    timer_t timer{};
    if (::timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0) return ERROR_LOCK_FAILED;
    const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration(1));
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    itimerspec when{};
    when.it_value = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    when.it_interval = {0, 20'000'000};
    sigset_t unblock, old;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, &old);

    LONG rc = ERROR_LOCK_FAILED;
    if (::timer_settime(timer, 0, &when, nullptr) == 0) {
        for (;;) {
            if (::flock(fd, LOCK_EX) == 0) {
                rc = ERROR_SUCCESS;
                break;
            }
            if (errno != EINTR || std::chrono::steady_clock::now() >= deadline) break;
        }
    }
    ::timer_delete(timer);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return rc;
}

// Locks `<target>.lock` beside the file that is really replaced, so that
// every way to one file (symlinks from several folders included) shares one
// lock. A link changed while we waited is followed again.
LONG LockTarget(const std::string& file, Fd& lock, std::string& target) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!ResolveLinks(file, target)) return FromErrno(errno);
        lock.reset(OpenLockFile(target + ".lock"));
        if (lock.get() < 0) return FromErrno(errno);
        if (LONG rc = TakeLock(lock.get(), deadline); rc != ERROR_SUCCESS) return rc;
        std::string now;
        if (!ResolveLinks(file, now)) return FromErrno(errno);
        if (now == target) return ERROR_SUCCESS;
    }
    return ERROR_LOCK_FAILED;
}

} // namespace

std::optional<StorePaths> LocateStore() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] == '/') {
        base = std::string(home) + "/.config";
    } else {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir ||
            pw.pw_dir[0] != '/')
            return std::nullopt;
        base = std::string(pw.pw_dir) + "/.config";
    }
    StorePaths paths;
    paths.dir = base + "/Kestrun";
    paths.file = paths.dir + "/Tolvane.reg";
    return paths;
}

bool FileStamp::operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

std::optional<FileStamp> StampOf(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return StampFrom(st);
}

DecodedFile LoadStore(const std::string& file, std::optional<FileStamp>* stamp) {
    RawFile raw = ReadRaw(file);
    if (stamp) *stamp = raw.exists ? std::optional(raw.stamp) : std::nullopt;
    if (!raw.exists && raw.err == 0) return {};
    if (!raw.usable) return {FileKind::NotRegistry, {}, {}};
    return DecodeFile(std::move(raw.bytes));
}

LONG UpdateStore(const StorePaths& paths, const Edit& edit) {
    if (!MakeFolders(paths.dir)) return FromErrno(errno);
    Fd lock(-1);
    std::string target;
    if (LONG rc = LockTarget(paths.file, lock, target); rc != ERROR_SUCCESS) return rc;
    RemoveStaleTemps(DirName(target), BaseName(target));
    RawFile raw = ReadRaw(target);
    if (raw.err != 0) return FromErrno(raw.err);
    if (raw.exists && !raw.usable) return ERROR_BADDB;
    // Renaming would get past a file its owner made read-only; refuse as writing into it would.
    if (raw.exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FromErrno(errno);
    DecodedFile current = DecodeFile(std::move(raw.bytes));
    if (current.kind == FileKind::NotRegistry) return ERROR_BADDB;

    EditResult result = edit(current.text);
    if (result.status != ERROR_SUCCESS || !result.text || *result.text == current.text) return result.status;
    // The file goes back in the encoding it came in; text a UTF-16 file cannot hold is refused.
    std::optional<std::string> bytes = EncodeFile(current, *result.text);
    if (!bytes) return ERROR_INVALID_PARAMETER;
    return ReplaceFile(target, *bytes, raw);
}

} // namespace lnx::reg
