#pragma once
// TCredits: the credits window, a tree of two topics beside the text of the
// selected one.
#include "forms/Credits.form.h"

class TCredits : public TCreditsDesign<TCredits> {
public:
    void TreeView1Change(vcl::TObject* Sender, vcl::TTreeNode* Node);
    void SpeedButton1Click(vcl::TObject* Sender);
};
