#pragma once
// Tdockit: the dock bar, a one-row tool window pinned to the top edge of the
// screen, with an address box, a search box and launch buttons.
#include <array>

#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

class Tdockit : public vcl::TForm {
public:
    static constexpr const char* kDescription = "dockit.dfm";
    // The address box's list, in order: the maker's home page first, Yahoo's third.
    static const std::array<const char*, 7> kPresetAddresses;

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton8 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TSpeedButton* SpeedButton9 = nullptr;
    vcl::TSpeedButton* SpeedButton6 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TSpeedButton* SpeedButton7 = nullptr;
    vcl::TComboBox* ComboBox2 = nullptr;
    vcl::TSpeedButton* SpeedButton5 = nullptr;
    vcl::TSpeedButton* SpeedButton11 = nullptr;
    vcl::TSpeedButton* SpeedButton10 = nullptr;

    // Each of the window's events puts it back at the top edge.
    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void FormMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);

    void SpeedButton1Click(vcl::TObject* Sender);
    void SpeedButton4Click(vcl::TObject* Sender);
    void SpeedButton3Click(vcl::TObject* Sender);
    void Settings1Click(vcl::TObject* Sender);
    void SpeedButton2Click(vcl::TObject* Sender);
    void SpeedButton5Click(vcl::TObject* Sender);
    void SpeedButton10Click(vcl::TObject* Sender);

protected:
    void Bind(vcl::FormBinding& b) override;

private:
    void PinToTop();
};

extern Tdockit* dockit;
