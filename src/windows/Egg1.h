#pragma once
// TEgg: the greeting window, whose Start Text button types a thank-you line
// into the label along its bottom edge.
#include <string>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

class TEgg : public vcl::TForm {
public:
    static constexpr const char* kDescription = "Egg.dfm";
    static constexpr unsigned kStepPause = 100; // milliseconds after each step

    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;

    void SpeedButton1Click(vcl::TObject* Sender);
    void SpeedButton2Click(vcl::TObject* Sender);

    // The whole greeting line.
    static std::string GreetingText();
    // The caption of each step of the typing, in order.
    static std::vector<std::string> TypingSteps();

protected:
    void Bind(vcl::FormBinding& b) override;
};

extern TEgg* Egg;
