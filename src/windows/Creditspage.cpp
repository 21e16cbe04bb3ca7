#include "windows/Creditspage.h"

#include <string>

#include "windows/people.h"

using namespace vcl;

// Each page is written afresh. A line feed at the end of an added line leaves
// an empty line after it, which separates the groups.
void TCredits::TreeView1Change(TObject*, TTreeNode* Node) {
    if (!Node) return;
    if (Node->Text() == "Programming") {
        RichEdit1->SetText("");
        RichEdit1->Lines().Add("Senior Programmer");
        RichEdit1->Lines().Add(kSeniorProgrammer);
        RichEdit1->Lines().Add(std::string(kSeniorProgrammerMail) + "\n");
        RichEdit1->Lines().Add("Programming Advistor");
        RichEdit1->Lines().Add(kProgrammingAdvisor);
        RichEdit1->Lines().Add(std::string(kProgrammingAdvisorMail) + "\n");
        RichEdit1->Lines().Add("Contributing Programmer");
        RichEdit1->Lines().Add(std::string(kContributingProgrammer) + "\n");
    } else if (Node->Text() == "Beta Testing") {
        RichEdit1->SetText("Special thanks to the following beta testers..\n");
        RichEdit1->Lines().Add(std::string(kContributingProgrammer) + "         " + kSecondBetaTester);
    }
}

void TCredits::SpeedButton1Click(TObject*) { Close(); }
