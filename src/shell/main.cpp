// Program entry: puts the program together from Linux's system services and
// the Qt backend; the program itself starts and runs through the class library.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/linux/displaychoice.h"
#include "platform/linux/endsignals.h"
#include "platform/linux/linuxservices.h"
#include "platform/qt/qtbackend.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/application.h"
#include "shell/program.h"
#include "shell/usage.h"

namespace {

// Parameter 0 is the program's own full path, not whatever argv[0] says.
void TakeCommandLine(lnx::LinuxServices& services, int argc, char** argv) {
    std::string self = services.ProgramPath();
    if (self.empty() && argc > 0) self = argv[0];
    rtl::SetCommandLine(self, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

} // namespace

int main(int argc, char** argv) {
    if (auto text = UsageText(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    lnx::PreferX11OnWayland();
    if (std::string why = lnx::MissingDisplayMessage(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    lnx::LinuxServices services;
    sys::SetServices(&services);
    TakeCommandLine(services, argc, argv);
    if (auto handedOver = HandOverIfRunning()) return *handedOver;

    // A signal to end that comes while the program is starting up ends it
    // before it shows anything (no icon, no about box), with the status Exit
    // gives; one that comes later reaches the message loop.
    int code = 0;
    if (!lnx::EndingSignalWaiting()) {
        auto backend = vcl::qt::CreateQtBackend(argc, argv);
        services.SetDescriptorWatcher(vcl::qt::QtDescriptorWatcher());
        TakeCommandLine(services, argc, argv); // without the words Qt took for itself (-display, -platform...)
        vcl::TApplication application;
        if (!lnx::EndingSignalWaiting()) code = RunProgram();
        services.SetDescriptorWatcher(nullptr);
    }
    services.ReleaseInstance();
    sys::SetServices(nullptr);
    return code;
}
