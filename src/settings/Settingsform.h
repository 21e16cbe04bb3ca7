#pragma once
// TSettings: the settings dialog. It loads the six program paths and the
// selected search engine once, when it is created, and writes all twelve
// values on Apply. Whether there are unapplied edits is held only by the
// enabled states of Apply and Close. Its tool bar: SpeedButton3 closes,
// SpeedButton1 applies, SpeedButton2 cancels.
#include <set>
#include <string>

#include "forms/Settings.form.h"

class TSettings : public TSettingsDesign<TSettings> {
public:
    void FormCreate(vcl::TObject* Sender);
    void SaveButton(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void Button4Click(vcl::TObject* Sender);
    void Button5Click(vcl::TObject* Sender);
    void Button6Click(vcl::TObject* Sender);
    void Button10Click(vcl::TObject* Sender);
    void Button8Click(vcl::TObject* Sender);

private:
    void Browse(vcl::TEdit* box);
    void SetClean();

    // Values the load never reached (it stops at a value of another type) and
    // the person has not set since: Apply leaves them in the file as they are,
    // instead of overwriting them with the empty boxes.
    std::set<std::string> notLoaded_;
    bool loading_ = false;
};
