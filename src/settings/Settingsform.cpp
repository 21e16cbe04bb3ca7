#include "settings/Settingsform.h"

#include "settings/settingsstore.h"

TSettings* Settings = nullptr;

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
    {&TSettings::RadioButton1, SettingNames::Yahoo},    {&TSettings::RadioButton2, SettingNames::HotBot},
    {&TSettings::RadioButton3, SettingNames::AltaVista}, {&TSettings::RadioButton4, SettingNames::Lycos},
    {&TSettings::RadioButton5, SettingNames::InfoSeek}, {&TSettings::RadioButton6, SettingNames::Webcrawler},
};

} // namespace

void TSettings::Bind(vcl::FormBinding& b) {
    b.Component("PageControl1", PageControl1);
    b.Component("TabSheet1", TabSheet1);
    b.Component("Label1", Label1);
    b.Component("Label4", Label4);
    b.Component("RadioButton1", RadioButton1);
    b.Component("RadioButton2", RadioButton2);
    b.Component("RadioButton3", RadioButton3);
    b.Component("RadioButton4", RadioButton4);
    b.Component("RadioButton5", RadioButton5);
    b.Component("RadioButton6", RadioButton6);
    b.Component("TabSheet2", TabSheet2);
    b.Component("Label2", Label2);
    b.Component("Edit1", Edit1);
    b.Component("Button1", Button1);
    b.Component("TabSheet3", TabSheet3);
    b.Component("Label3", Label3);
    b.Component("Edit2", Edit2);
    b.Component("Button2", Button2);
    b.Component("TabSheet4", TabSheet4);
    b.Component("Image1", Image1);
    b.Component("Image2", Image2);
    b.Component("Image3", Image3);
    b.Component("Label5", Label5);
    b.Component("Label6", Label6);
    b.Component("Label7", Label7);
    b.Component("Label8", Label8);
    b.Component("Image4", Image4);
    b.Component("Edit3", Edit3);
    b.Component("Button3", Button3);
    b.Component("Edit4", Edit4);
    b.Component("Button4", Button4);
    b.Component("Edit5", Edit5);
    b.Component("Button5", Button5);
    b.Component("Edit6", Edit6);
    b.Component("Button6", Button6);
    b.Component("TabSheet5", TabSheet5);
    b.Component("Label9", Label9);
    b.Component("Memo1", Memo1);
    b.Component("ToolBar1", ToolBar1);
    b.Component("SpeedButton3", SpeedButton3);
    b.Component("SpeedButton1", SpeedButton1);
    b.Component("SpeedButton2", SpeedButton2);
    b.Component("OpenDialog1", OpenDialog1);
    b.Handler("FormCreate", this, &TSettings::FormCreate);
    b.Handler("SaveButton", this, &TSettings::SaveButton);
    b.Handler("Button1Click", this, &TSettings::Button1Click);
    b.Handler("Button2Click", this, &TSettings::Button2Click);
    b.Handler("Button3Click", this, &TSettings::Button3Click);
    b.Handler("Button4Click", this, &TSettings::Button4Click);
    b.Handler("Button5Click", this, &TSettings::Button5Click);
    b.Handler("Button6Click", this, &TSettings::Button6Click);
    b.Handler("Button10Click", this, &TSettings::Button10Click);
    b.Handler("Button8Click", this, &TSettings::Button8Click);
}

void TSettings::FormCreate(vcl::TObject*) {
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
    for (const PathBox& p : kPathBoxes)
        if (Sender == this->*p.box) notLoaded_.erase(p.setting);
    for (const EngineButton& e : kEngineButtons)
        if (Sender == this->*e.button)
            for (const EngineButton& f : kEngineButtons) notLoaded_.erase(f.flag);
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
