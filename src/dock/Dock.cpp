#include "dock/Dock.h"

#include <optional>

#include "launch/launch.h"
#include "launch/websearch.h"
#include "settings/Settingsform.h"
#include "settings/settingsstore.h"

using namespace vcl;

const std::array<const char*, 7> Tdockit::kPresetAddresses = {
    "http://www.kestrun.example", "http://www.debian.org", "http://www.yahoo.com", "http://www.wikipedia.org",
    "http://www.w3.org",          "http://www.gnu.org",    "http://www.ietf.org",
};

// Only the top moves: a person who dragged the bar sideways keeps it there.
// The top is that of the area panels leave free, so that a panel along the
// top edge never covers the caption the bar is dragged by.
void Tdockit::PinToTop() { SetTop(WorkAreaRect().Top); }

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
