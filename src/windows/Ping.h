#pragma once
// TPingIt: the ping dialog. It hands the typed host and options to the
// system's ping program and shows nothing of its result.
#include <string>

#include "platform/vcl/buttons.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

class TPingIt : public vcl::TForm {
public:
    static constexpr const char* kDescription = "PingIt.dfm";
    // Started directly, never through a shell, so the typed text stays arguments.
    static constexpr const char* kPingProgram = "ping";
    // Four echo requests, as the ping programs of the design's time sent by
    // default; without a count, ping on Linux would go on for ever.
    static constexpr const char* kPingCount = "-c 4 ";

    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;

    void BitBtn1Click(vcl::TObject* Sender);
    // Where ping's output goes: tempoutput.txt in the program's cache folder.
    static std::string OutputFile();

protected:
    void Bind(vcl::FormBinding& b) override;
};

extern TPingIt* PingIt;
