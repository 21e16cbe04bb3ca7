// The greeting window: the typed steps against the prefix rule, each drawn at
// once and followed by a pause, and input given during a run acting after it.
#include "unit/app_fixture.h"

#include "windows/Egg1.h"

namespace {

const std::string kThanks = "Thank you for using Kestrun Tolvane!";
const std::string kGreeting = kThanks + "         by Ole Berg dedicated to Ida Berg!";

class GreetingTest : public AppFixture {
protected:
    std::vector<std::string> drawn; // the label's caption at each repaint

    void SetUp() override {
        Start({"-ns"});
        backend->onRepaint = [this](vcl::TControl& c) {
            EXPECT_EQ(&c, Egg->Label1);
            drawn.push_back(Egg->Label1->Caption());
        };
    }
    // Opens the greeting as a person does, by a double click on the about box's title.
    void Open(std::function<void()> inside) {
        backend->onModal = [inside](vcl::TForm& f) {
            if (&f == Egg) inside();
        };
        Form1->Label1->DblClick();
        backend->onModal = nullptr;
    }
};

} // namespace

TEST(GreetingText, StepsArePrefixesGrowingByOneExceptThreeDoubleSteps) {
    EXPECT_EQ(TEgg::GreetingText(), kGreeting);
    const std::vector<std::string> steps = TEgg::TypingSteps();
    const std::size_t a = std::string("Ole Berg").size(), d = std::string("Ida Berg").size();
    ASSERT_EQ(steps.size(), 60 + a + d);
    ASSERT_EQ(steps.size(), kGreeting.size() - 3);
    EXPECT_EQ(steps.front(), "T");
    EXPECT_EQ(steps.back(), kGreeting);
    std::vector<std::size_t> doubleSteps; // 1-based step numbers that add two characters
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(kGreeting.compare(0, steps[i].size(), steps[i]), 0) << "not a prefix: " << steps[i];
        const std::size_t added = steps[i].size() - (i ? steps[i - 1].size() : 0);
        ASSERT_TRUE(added == 1 || added == 2) << i + 1;
        if (added == 2) doubleSteps.push_back(i + 1);
    }
    const std::size_t f = std::string("Ole").size();
    EXPECT_EQ(doubleSteps, (std::vector<std::size_t>{45, 47, 47 + f}));
    for (std::size_t step = 37; step <= 44; ++step)
        EXPECT_EQ(steps[step - 1], kThanks + std::string(step - 36, ' ')) << step;
    EXPECT_EQ(steps[44], kThanks + "         b");
    EXPECT_EQ(steps[46], kThanks + "         by O");
    EXPECT_EQ(steps[46 + f], kThanks + "         by Ole B");
}

TEST_F(GreetingTest, LooksAsDesignedAndStartsEmpty) {
    EXPECT_EQ(Egg->Caption(), "Tolvane!");
    EXPECT_EQ((std::vector<int>{Egg->ClientWidth(), Egg->ClientHeight()}), (std::vector<int>{451, 175}));
    EXPECT_EQ(Egg->Color(), 0xC0C0C0u);
    EXPECT_EQ(Egg->Label1->Alignment, vcl::TAlignment::RightJustify);
    EXPECT_EQ((std::vector<int>{Egg->Label1->Left(), Egg->Label1->Top(), Egg->Label1->Width()}),
              (std::vector<int>{0, 160, 449}));
    EXPECT_EQ(Egg->Image1->Bitmap(), "greeting-logo.xpm");
    EXPECT_EQ(Egg->SpeedButton1->ShortHint(), "Close");
    EXPECT_EQ(Egg->SpeedButton2->ShortHint(), "Start Text");
    EXPECT_TRUE(Egg->SpeedButton2->ShowHint());
    std::string shown = "unset";
    Open([&] { shown = Egg->Label1->Caption(); });
    EXPECT_EQ(shown, "");
}

TEST_F(GreetingTest, EachStepIsDrawnAtOnceThenPausesAHundredMilliseconds) {
    const auto start = backend->Now();
    std::vector<std::string> logged;
    Open([&] {
        const std::size_t from = backend->log.size();
        Egg->SpeedButton2->Click();
        logged.assign(backend->log.begin() + static_cast<long>(from), backend->log.end());
    });
    const std::vector<std::string> steps = TEgg::TypingSteps();
    EXPECT_EQ(drawn, steps);
    ASSERT_EQ(logged.size(), 2 * steps.size());
    for (std::size_t i = 0; i < logged.size(); i += 2) {
        EXPECT_EQ(logged[i], "update Label1");
        EXPECT_EQ(logged[i + 1], "sleep 100");
    }
    EXPECT_EQ(backend->Now() - start, 100 * steps.size());
    // Closed and opened again, it shows the whole line without typing it again.
    drawn.clear();
    std::string shown;
    Open([&] { shown = Egg->Label1->Caption(); });
    EXPECT_EQ(shown, kGreeting);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(GreetingTest, InputDuringARunActsAfterItsLastStep) {
    // A click on Start Text during the run starts a new run from "T" once it ends.
    bool posted = false;
    Open([&] {
        backend->onRepaint = [&](vcl::TControl&) {
            drawn.push_back(Egg->Label1->Caption());
            if (!posted) backend->PostMessage([] { Egg->SpeedButton2->Click(); });
            posted = true;
        };
        Egg->SpeedButton2->Click();
        EXPECT_EQ(drawn.size(), TEgg::TypingSteps().size()); // nothing ran in between
        backend->PostMessage([] { Egg->SpeedButton1->Click(); });
    });
    const std::size_t steps = TEgg::TypingSteps().size();
    ASSERT_EQ(drawn.size(), 2 * steps);
    EXPECT_EQ(drawn[steps], "T");
    EXPECT_FALSE(Egg->Visible());

    // A Close given during the run closes the window after the last step, with the whole line shown.
    drawn.clear();
    std::string atClose;
    posted = false;
    Open([&] {
        backend->onRepaint = [&](vcl::TControl&) {
            drawn.push_back(Egg->Label1->Caption());
            if (!posted)
                backend->PostMessage([&] {
                    atClose = Egg->Label1->Caption();
                    Egg->SpeedButton1->Click();
                });
            posted = true;
        };
        Egg->SpeedButton2->Click();
    });
    EXPECT_EQ(atClose, kGreeting);
    EXPECT_EQ(drawn.size(), steps);
    EXPECT_FALSE(Egg->Visible());
}

TEST_F(GreetingTest, TimersWaitForTheRunToEnd) {
    // The "-ns" hide timer would hide the about box during the run; it fires only afterwards.
    ASSERT_TRUE(Form1->Timer1->Enabled());
    ShowMainWindow();
    Open([&] {
        Egg->SpeedButton2->Click();
        EXPECT_TRUE(Form1->Visible());
    });
    backend->Advance(0);
    EXPECT_FALSE(Form1->Visible());
}
