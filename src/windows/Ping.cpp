#include "windows/Ping.h"

#include "launch/launch.h"
#include "platform/services/services.h"

using namespace vcl;

std::string TPingIt::OutputFile() {
    const std::string folder = sys::Services().CacheFolder();
    return folder.empty() ? std::string() : folder + "/tempoutput.txt";
}

// The box's text, unaltered, becomes ping's arguments by the same splitting
// as every other launch; the window closes whatever becomes of it.
void TPingIt::BitBtn1Click(TObject*) {
    LaunchProgram(kPingProgram, sys::Services().PingCountOption() + Edit1->Text(), OutputFile());
    Close();
}
