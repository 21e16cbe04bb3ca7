#pragma once
// TSettings: the settings dialog. It loads the six program paths and the
// selected search engine once, when it is created, and writes all twelve
// values on Apply. Whether there are unapplied edits is held only by the
// enabled states of Apply and Close.
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <set>
#include <string>

class TSettings : public vcl::TForm {
public:
    static constexpr const char* kDescription = "Settings.dfm";

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TRadioButton* RadioButton1 = nullptr;
    vcl::TRadioButton* RadioButton2 = nullptr;
    vcl::TRadioButton* RadioButton3 = nullptr;
    vcl::TRadioButton* RadioButton4 = nullptr;
    vcl::TRadioButton* RadioButton5 = nullptr;
    vcl::TRadioButton* RadioButton6 = nullptr;
    vcl::TTabSheet* TabSheet2 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TTabSheet* TabSheet3 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TTabSheet* TabSheet4 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TImage* Image3 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TLabel* Label6 = nullptr;
    vcl::TLabel* Label7 = nullptr;
    vcl::TLabel* Label8 = nullptr;
    vcl::TImage* Image4 = nullptr;
    vcl::TEdit* Edit3 = nullptr;
    vcl::TButton* Button3 = nullptr;
    vcl::TEdit* Edit4 = nullptr;
    vcl::TButton* Button4 = nullptr;
    vcl::TEdit* Edit5 = nullptr;
    vcl::TButton* Button5 = nullptr;
    vcl::TEdit* Edit6 = nullptr;
    vcl::TButton* Button6 = nullptr;
    vcl::TTabSheet* TabSheet5 = nullptr;
    vcl::TLabel* Label9 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr; // Close
    vcl::TSpeedButton* SpeedButton1 = nullptr; // Apply
    vcl::TSpeedButton* SpeedButton2 = nullptr; // Cancel
    vcl::TOpenDialog* OpenDialog1 = nullptr;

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

protected:
    void Bind(vcl::FormBinding& b) override;

private:
    void Browse(vcl::TEdit* box);
    void SetClean();

    // Values the load never reached (it stops at a value of another type) and
    // the person has not set since: Apply leaves them in the file as they are,
    // instead of overwriting them with the empty boxes.
    std::set<std::string> notLoaded_;
};

extern TSettings* Settings;
