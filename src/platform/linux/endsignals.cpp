#include "platform/linux/endsignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/linux/names.h"

namespace lnx {

namespace {

int readEnd = -1;
volatile sig_atomic_t writeEnd = -1;

// Only what is safe in a signal handler: one write to a pipe that never blocks.
void Note(int) {
    const int saved = errno;
    const char byte = 1;
    if (write(writeEnd, &byte, 1) < 0) {
        // Full already: a signal is waiting to be taken, which is all we say.
    }
    errno = saved;
}

} // namespace

int CatchEndingSignals() {
    if (readEnd >= 0) return readEnd;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    readEnd = fds[0];
    writeEnd = fds[1];
    struct sigaction action {};
    action.sa_handler = Note;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    return readEnd;
}

bool TakeEndingSignals() {
    if (readEnd < 0) return false;
    bool any = false;
    char buf[64];
    ssize_t n;
    while ((n = read(readEnd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) any = any || n > 0;
    return any;
}

bool EndingSignalWaiting() {
    if (readEnd < 0) return false;
    pollfd p{readEnd, POLLIN, 0};
    int ready;
    while ((ready = poll(&p, 1, 0)) < 0 && errno == EINTR) {}
    return ready > 0 && (p.revents & POLLIN);
}

} // namespace lnx
