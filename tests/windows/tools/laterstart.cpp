// A start of the program as the one-copy tests play it, with the services'
// own calls:
//   laterstart <instance name> <request>
// Exit code 0: the request was handed to the running copy; 3: no copy ran,
// this one claimed the session; 1: a copy ran but took nothing within 5 s.
#include <string>

#include "platform/windows/windowsservices.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    wnd::WindowsServices services(argv[1]);
    std::string why;
    if (services.ClaimInstance(&why) != sys::InstanceClaim::Running) return 3;
    return services.HandOverToRunningCopy(argv[2], 5000) ? 0 : 1;
}
