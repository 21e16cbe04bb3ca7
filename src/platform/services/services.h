#pragma once
// What the program asks of the operating system beyond drawing windows: the
// shell's "open", starting a program with its output, sleeping, its own path
// and cache folder, and one running copy per person with the hand-over of a
// later start's request. Linux implements it over POSIX, Windows over its own
// API; the tests record.
#include <functional>
#include <optional>
#include <string>

namespace sys {

enum class InstanceClaim {
    First,   // this process is the running copy now
    Running, // another copy holds this person's display
    Failed,  // no usable place for the claim: run without the one-copy rule
};

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The shell's "open": program text and parameter text (or none). Returns
    // once the request is handed over; never waits for the program.
    virtual void ShellOpen(const std::string& program, const std::optional<std::string>& parameters) = 0;
    // Starts the program with the parameter text as its arguments, its output
    // and errors written into the file (emptied first); nothing else is shown.
    virtual void StartWithOutput(const std::string& program, const std::string& parameters,
                                 const std::string& outputFile) = 0;
    // What goes before ping's arguments for four echo requests and an end, as
    // the ping programs of the design's time did by default, with a blank
    // after it; empty where ping stops after four by itself.
    virtual std::string PingCountOption() = 0;
    // Holds the calling thread; no message is handled meanwhile.
    virtual void Sleep(unsigned ms) = 0;

    // The running program's full path, whatever it was started as.
    virtual std::string ProgramPath() = 0;
    // The folder for files nobody needs to keep; empty when there is none.
    virtual std::string CacheFolder() = 0;

    // One copy per person and display. `why`, when given, receives one line
    // on what failed.
    virtual InstanceClaim ClaimInstance(std::string* why) = 0;
    // A later start: hands the request to the running copy; false when no copy
    // confirmed it within timeoutMs.
    virtual bool HandOverToRunningCopy(const std::string& request, int timeoutMs) = 0;
    // The running copy: the handler runs, from the message loop, for each
    // later start's request.
    virtual void ListenForLaterStarts(std::function<void(const std::string&)> handler) = 0;
    virtual void ReleaseInstance() = 0;
};

// The services in use; set once at start by the program entry or a test.
SystemServices& Services();
void SetServices(SystemServices* services);

} // namespace sys
