#include "shell/program.h"

#include <chrono>
#include <cstdio>

#include "forms/allforms.h"
#include "platform/services/services.h"
#include "platform/vcl/application.h"
#include "shell/mainwindow.h"

using vcl::Application;

// Each window is created here, once; the variable each line names is the one
// its description names.
void CreateApplicationForms() {
    Application->Initialize();
    Application->Title = "Kestrun Tolvane!";
    Application->CreateForm(Form1);
    Application->CreateForm(SearchNet);
    Application->CreateForm(Settings);
    Application->CreateForm(Credits);
    Application->CreateForm(Egg);
    Application->CreateForm(PingIt);
    Application->CreateForm(dockit);
}

int RunProgram() {
    CreateApplicationForms();
    sys::Services().ListenForLaterStarts(AnswerLaterStart);
    Application->Run();
    return 0;
}

std::optional<int> HandOverIfRunning() {
    // One deadline for the whole hand-over. Another look after a failed one:
    // the running copy may have ended between the look and the hand-over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string why;
        switch (sys::Services().ClaimInstance(&why)) {
        case sys::InstanceClaim::First:
            return std::nullopt;
        case sys::InstanceClaim::Failed:
            std::fprintf(stderr, "tolvane: %s; more than one copy may run on this display\n", why.c_str());
            return std::nullopt;
        case sys::InstanceClaim::Running:
            break;
        }
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (sys::Services().HandOverToRunningCopy(LaterStartRequest(), static_cast<int>(left.count()))) return 0;
    }
    std::fputs("tolvane: a copy of the program is running on this display but does not answer\n", stderr);
    return 1;
}

std::string LaterStartRequest() { return NoSplashSwitchGiven() ? "quiet" : "about"; }

void AnswerLaterStart(const std::string& request) {
    // As the menu's "&About" does; any other request is not ours and is ignored.
    if (request == "about" && Form1) Form1->Properties1Click(Form1);
}
