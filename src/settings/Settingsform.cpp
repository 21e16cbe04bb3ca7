#include "settings/Settingsform.h"

#include "settings/settingsstore.h"

namespace {

// Which box holds which program path, in the order of loading and writing.
struct PathBox {
    vcl::TEdit* TSettings::*box;
    const char* setting;
};
constexpr PathBox kPathBoxes[] = {
    {&TSettings::Edit1, SettingNames::Email},  {&TSettings::Edit2, SettingNames::Browser},
    {&TSettings::Edit3, SettingNames::ICQ},    {&TSettings::Edit4, SettingNames::AOL},
    {&TSettings::Edit5, SettingNames::Telnet}, {&TSettings::Edit6, SettingNames::NetApp},
};

// Which radio button stands for which engine, in the engine table's order.
struct EngineButton {
    vcl::TRadioButton* TSettings::*button;
    const char* flag;
};
constexpr EngineButton kEngineButtons[] = {
    {&TSettings::RadioButton1, SettingNames::Yahoo},     {&TSettings::RadioButton2, SettingNames::HotBot},
    {&TSettings::RadioButton3, SettingNames::AltaVista}, {&TSettings::RadioButton4, SettingNames::Lycos},
    {&TSettings::RadioButton5, SettingNames::InfoSeek},  {&TSettings::RadioButton6, SettingNames::Webcrawler},
};

} // namespace

void TSettings::FormCreate(vcl::TObject*) {
    // Selecting the stored engine runs SaveButton, but that is the file's
    // choice, not the person's: it must not decide the flags the load never
    // reaches. Also when a read below throws and ends the load.
    struct Loading {
        bool& flag;
        explicit Loading(bool& f) : flag(f) { flag = true; }
        ~Loading() { flag = false; }
    } loading(loading_);
    for (const PathBox& p : kPathBoxes) notLoaded_.insert(p.setting);
    for (const EngineButton& e : kEngineButtons) notLoaded_.insert(e.flag);
    for (const PathBox& p : kPathBoxes) {
        (this->*p.box)->SetText(ReadSetting(p.setting));
        notLoaded_.erase(p.setting);
    }
    // One after the other: with several flags on, the last of them stays selected.
    for (const EngineButton& e : kEngineButtons) {
        (this->*e.button)->SetChecked(FlagIsOn(ReadSetting(e.flag)));
        notLoaded_.erase(e.flag);
    }
    // Loading ran SaveButton through the change events; what was loaded is not an edit.
    SetClean();
}

void TSettings::SetClean() {
    SpeedButton3->SetEnabled(true);
    SpeedButton1->SetEnabled(false);
}

void TSettings::SaveButton(vcl::TObject* Sender) {
    // What the person set is theirs to write, loaded or not; choosing an engine decides all six flags.
    if (!loading_) {
        for (const PathBox& p : kPathBoxes)
            if (Sender == this->*p.box) notLoaded_.erase(p.setting);
        for (const EngineButton& e : kEngineButtons)
            if (Sender == this->*e.button)
                for (const EngineButton& f : kEngineButtons) notLoaded_.erase(f.flag);
    }
    SpeedButton1->SetEnabled(true);
    SpeedButton3->SetEnabled(false);
}

void TSettings::Browse(vcl::TEdit* box) {
    // A cancel leaves the dialog's name as it was: the box still receives it.
    OpenDialog1->Execute();
    box->SetText(OpenDialog1->FileName);
}

void TSettings::Button1Click(vcl::TObject*) { Browse(Edit1); }
void TSettings::Button2Click(vcl::TObject*) { Browse(Edit2); }
void TSettings::Button3Click(vcl::TObject*) { Browse(Edit3); }
void TSettings::Button4Click(vcl::TObject*) { Browse(Edit4); }
void TSettings::Button5Click(vcl::TObject*) { Browse(Edit5); }
void TSettings::Button6Click(vcl::TObject*) { Browse(Edit6); }

void TSettings::Button10Click(vcl::TObject*) {
    // A failing write ends here: later values stay unwritten and Apply stays enabled.
    for (const PathBox& p : kPathBoxes)
        if (!notLoaded_.count(p.setting)) WriteSetting(p.setting, (this->*p.box)->Text());
    for (const EngineButton& e : kEngineButtons)
        if (!notLoaded_.count(e.flag)) WriteSetting(e.flag, (this->*e.button)->Checked() ? "YES" : "NO");
    SetClean();
}

void TSettings::Button8Click(vcl::TObject*) { Close(); }
