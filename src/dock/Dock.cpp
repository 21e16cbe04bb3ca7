#include "dock/Dock.h"

#include <optional>

#include "launch/launch.h"
#include "launch/websearch.h"
#include "settings/Settingsform.h"
#include "settings/settingsstore.h"

using namespace vcl;

Tdockit* dockit = nullptr;

const std::array<const char*, 7> Tdockit::kPresetAddresses = {
    "http://www.kestrun.example", "http://www.debian.org", "http://www.yahoo.com", "http://www.wikipedia.org",
    "http://www.w3.org",          "http://www.gnu.org",    "http://www.ietf.org",
};

void Tdockit::Bind(FormBinding& b) {
    b.Component("ToolBar1", ToolBar1);
    b.Component("SpeedButton1", SpeedButton1);
    b.Component("SpeedButton8", SpeedButton8);
    b.Component("SpeedButton4", SpeedButton4);
    b.Component("SpeedButton3", SpeedButton3);
    b.Component("SpeedButton9", SpeedButton9);
    b.Component("SpeedButton6", SpeedButton6);
    b.Component("ComboBox1", ComboBox1);
    b.Component("SpeedButton2", SpeedButton2);
    b.Component("SpeedButton7", SpeedButton7);
    b.Component("ComboBox2", ComboBox2);
    b.Component("SpeedButton5", SpeedButton5);
    b.Component("SpeedButton11", SpeedButton11);
    b.Component("SpeedButton10", SpeedButton10);
    b.Handler("FormCreate", this, &Tdockit::FormCreate);
    b.Handler("FormActivate", this, &Tdockit::FormActivate);
    b.Handler("FormMouseMove", this, &Tdockit::FormMouseMove);
    b.Handler("FormMouseDown", this, &Tdockit::FormMouseDown);
    b.Handler("FormMouseUp", this, &Tdockit::FormMouseUp);
    b.Handler("SpeedButton1Click", this, &Tdockit::SpeedButton1Click);
    b.Handler("SpeedButton4Click", this, &Tdockit::SpeedButton4Click);
    b.Handler("SpeedButton3Click", this, &Tdockit::SpeedButton3Click);
    b.Handler("Settings1Click", this, &Tdockit::Settings1Click);
    b.Handler("SpeedButton2Click", this, &Tdockit::SpeedButton2Click);
    b.Handler("SpeedButton5Click", this, &Tdockit::SpeedButton5Click);
    b.Handler("SpeedButton10Click", this, &Tdockit::SpeedButton10Click);
}

// Only the top moves: a person who dragged the bar sideways keeps it there.
void Tdockit::PinToTop() { SetTop(0); }

void Tdockit::FormCreate(TObject*) { PinToTop(); }
void Tdockit::FormActivate(TObject*) { PinToTop(); }
void Tdockit::FormMouseMove(TObject*, TShiftState, int, int) { PinToTop(); }
void Tdockit::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) { PinToTop(); }
void Tdockit::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) { PinToTop(); }

void Tdockit::SpeedButton1Click(TObject*) { Close(); }

void Tdockit::SpeedButton4Click(TObject*) { LaunchProgram(ReadSetting(SettingNames::Browser), std::nullopt); }

void Tdockit::SpeedButton3Click(TObject*) { LaunchProgram(ReadSetting(SettingNames::Email), std::nullopt); }

void Tdockit::Settings1Click(TObject*) { Settings->ShowModal(); }

// The box's text goes to the browser exactly as typed.
void Tdockit::SpeedButton2Click(TObject*) {
    const std::string text = ComboBox1->Text();
    LaunchProgram(ReadSetting(SettingNames::Browser), text);
}

// The search dialog's search, with the terms of the dock's box; the dock stays open.
void Tdockit::SpeedButton5Click(TObject*) { RunWebSearch(ComboBox2->Text()); }

void Tdockit::SpeedButton10Click(TObject*) { LaunchProgram(ReadSetting(SettingNames::Browser), kMakerHomePage); }
