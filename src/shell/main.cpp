// Program entry: the Qt backend draws the windows; the program itself starts
// and runs through the class library.
#include <cstdio>

#include "platform/vcl/application.h"
#include "platform/linux/displaychoice.h"
#include "platform/qt/qtbackend.h"
#include "platform/linux/singleinstance.h"
#include "platform/rtl/sysutils.h"
#include "shell/program.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    if (auto text = UsageText(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    vcl::PreferX11OnWayland();
    if (std::string why = vcl::MissingDisplayMessage(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    vcl::SetCommandLine(argc, argv);
    if (auto handedOver = HandOverIfRunning()) return *handedOver;

    int code = 0;
    {
        auto backend = vcl::CreateQtBackend(argc, argv);
        vcl::SetCommandLine(argc, argv); // without the words Qt took for itself (-display, -platform...)
        vcl::TApplication application;
        code = RunProgram();
    }
    vcl::ReleaseInstance();
    return code;
}
