#pragma once
// TPingIt: the ping dialog. It hands the typed host and options to the
// system's ping program and shows nothing of its result.
#include <string>

#include "forms/PingIt.form.h"

class TPingIt : public TPingItDesign<TPingIt> {
public:
    // Started directly, never through a shell, so the typed text stays arguments.
    static constexpr const char* kPingProgram = "ping";

    void BitBtn1Click(vcl::TObject* Sender);
    // Where ping's output goes: tempoutput.txt in the program's cache folder.
    static std::string OutputFile();
};
