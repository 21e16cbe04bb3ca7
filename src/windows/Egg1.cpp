#include "windows/Egg1.h"

#include <algorithm>
#include <cstring>

#include "platform/win/winuser.h"
#include "windows/people.h"

using namespace vcl;
using namespace win;

namespace {
constexpr const char* kThanks = "Thank you for using Kestrun Tolvane!";
constexpr const char* kBy = "         by ";
constexpr const char* kDedicated = " dedicated to ";
} // namespace

std::string TEgg::GreetingText() {
    return std::string(kThanks) + kBy + kSeniorProgrammer + kDedicated + kDedicatee + "!";
}

std::vector<std::string> TEgg::TypingSteps() {
    const std::string text = GreetingText();
    const std::size_t thanks = std::strlen(kThanks);
    const std::string author = kSeniorProgrammer;
    // Three blanks are typed together with the character after them: the last
    // one before "by", the one after "by", and the one inside the author's name.
    const std::size_t skipped[] = {
        thanks + 9,                                       // ends in the ninth blank
        thanks + std::strlen(kBy),                        // ends in the blank after "by"
        thanks + std::strlen(kBy) + author.find(' ') + 1, // ends in the author's inner blank
    };
    std::vector<std::string> steps;
    for (std::size_t length = 1; length <= text.size(); ++length)
        if (std::find(std::begin(skipped), std::end(skipped), length) == std::end(skipped))
            steps.push_back(text.substr(0, length));
    return steps;
}

void TEgg::SpeedButton1Click(TObject*) { Close(); }

// Holds the thread for the whole run: each step is drawn at once and nothing
// else is handled until the last one, so input given meanwhile acts afterwards.
void TEgg::SpeedButton2Click(TObject*) {
    for (const std::string& step : TypingSteps()) {
        Label1->SetCaption(step);
        Label1->Update();
        Sleep(kStepPause);
    }
}
