#pragma once
// Tdockit: the dock bar, a one-row tool window pinned to the top edge of the
// screen, with an address box, a search box and launch buttons.
#include <array>

#include "forms/dockit.form.h"

class Tdockit : public TdockitDesign<Tdockit> {
public:
    // The address box's list, in order: the maker's home page first, Yahoo's third.
    static const std::array<const char*, 7> kPresetAddresses;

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

private:
    void PinToTop();
};
