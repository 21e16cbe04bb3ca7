#pragma once
// TEgg: the greeting window, whose Start Text button types a thank-you line
// into the label along its bottom edge.
#include <string>
#include <vector>

#include "forms/Egg.form.h"

class TEgg : public TEggDesign<TEgg> {
public:
    static constexpr unsigned kStepPause = 100; // milliseconds after each step

    void SpeedButton1Click(vcl::TObject* Sender);
    void SpeedButton2Click(vcl::TObject* Sender);

    // The whole greeting line.
    static std::string GreetingText();
    // The caption of each step of the typing, in order.
    static std::vector<std::string> TypingSteps();
};
