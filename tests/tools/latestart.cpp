// Another start of the program, as far as the one-copy guard: the tests run it
// beside themselves.
//   latestart handover REQUEST [MS]  exit 0: handed over; 2: no copy ran; 3: no answer
//   latestart hold                   claims, prints "First" or "Running", then
//                                    (as the first) sleeps without answering
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/linux/singleinstance.h"

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "handover" && argc > 2) {
        if (lnx::ClaimInstance() != sys::InstanceClaim::Running) return 2;
        int ms = argc > 3 ? std::atoi(argv[3]) : 5000;
        return lnx::HandOverToRunningCopy(argv[2], ms) ? 0 : 3;
    }
    if (mode == "hold") {
        bool first = lnx::ClaimInstance() == sys::InstanceClaim::First;
        std::puts(first ? "First" : "Running");
        std::fflush(stdout);
        if (first)
            for (;;) pause();
        return 0;
    }
    return 64;
}
