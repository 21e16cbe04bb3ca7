// Living on a desktop: a later start's request reaches the running copy's about
// box, and a desktop without a notification area keeps the about box up, the
// one way left to the menu, until a tray host appears.
#include "unit/app_fixture.h"

class LaterStartTest : public AppFixture {};

TEST_F(LaterStartTest, RequestFollowsTheNoSplashSwitch) {
    struct Case {
        std::vector<std::string> params;
        std::string request;
    };
    const Case cases[] = {
        {{}, "about"},
        {{"-ns"}, "quiet"},
        {{"x", "-Ns"}, "quiet"},
        {{"--ns", "/ns"}, "about"},
    };
    for (const Case& c : cases) {
        rtl::SetCommandLine("/usr/bin/tolvane", c.params);
        EXPECT_EQ(LaterStartRequest(), c.request) << ::testing::PrintToString(c.params);
    }
}

TEST_F(LaterStartTest, AboutShowsTheHiddenAboutBoxInFrontAndOtherRequestsDoNothing) {
    Start();
    ShowMainWindow();
    Form1->Button1->Click();
    backend->log.clear();
    for (const char* ignored : {"quiet", "", "About", "about\r"}) AnswerLaterStart(ignored);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(backend->log.empty());
    AnswerLaterStart("about");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(backend->log, (std::vector<std::string>{"show Form1", "front Form1"}));
}

class NoTrayHostTest : public AppFixture {};

TEST_F(NoTrayHostTest, SaysSoOnceAtStartAndNotWithATrayHost) {
    for (bool host : {false, true}) {
        testing::internal::CaptureStderr();
        rtl::SetCommandLine("/usr/bin/tolvane", {"-ns"});
        backend = std::make_unique<vcl::headless::HeadlessBackend>();
        backend->trayHost = host;
        app = std::make_unique<vcl::TApplication>();
        CreateApplicationForms();
        std::string err = testing::internal::GetCapturedStderr();
        if (host) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find("no notification area"), std::string::npos) << err;
        }
        app.reset();
        backend.reset();
    }
}

TEST_F(NoTrayHostTest, HideTimerWaitsForATrayHost) {
    for (std::vector<std::string> params : {std::vector<std::string>{"-ns"}, {}}) {
        if (params.empty()) config.WriteValues({"\"Splash\"=\"YES\""});
        testing::internal::CaptureStderr();
        Start(params);
        testing::internal::GetCapturedStderr();
        backend->trayHost = false;
        ShowMainWindow();
        backend->Advance(2000);
        EXPECT_TRUE(Form1->Visible());
        // The icon docks when a host starts; the next tick hides the about box.
        backend->trayHost = true;
        backend->Advance(55);
        EXPECT_FALSE(Form1->Visible());
        // Later showings last one tick again, and a host that goes away keeps them up.
        backend->trayHost = false;
        Form1->Properties1Click(Form1);
        backend->Advance(550);
        EXPECT_TRUE(Form1->Visible());
        TearDown();
    }
}
