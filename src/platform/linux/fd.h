#pragma once
// A file descriptor that is closed when it goes out of scope, so that no
// early return leaks one.
#include <unistd.h>

#include <utility>

namespace lnx {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Hands the descriptor over; nothing is closed.
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, reporting the result: the last step of a checked write.
    int close() { return ::close(release()); }

private:
    int fd_;
};

} // namespace lnx
