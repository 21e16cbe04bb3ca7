#pragma once
// The shell's "open" operation: start a program, or hand a document or an
// address to the desktop's default handler. Started programs are detached:
// they get their own session, /dev/null for the standard streams, none of
// our other descriptors, and they are never waited for.
//
// What follows describes Linux's stand-in. On Windows these are the real
// calls (platform/windows/shellexecute.cpp): ShellExecuteW, and for a start
// with output CreateProcessW with the parameter text as the program's command
// line, a bare name looked up on PATH alone, as here.
#include <cstdint>

#include "platform/win/wintypes.h"

namespace win {

// Failure results, as the original call reports them (all <= 32).
inline constexpr std::intptr_t SE_ERR_FNF = 2;          // no such file
inline constexpr std::intptr_t SE_ERR_PNF = 3;          // no such folder
inline constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5; // may not start it
inline constexpr std::intptr_t SE_ERR_OOM = 8;          // out of processes or memory
inline constexpr std::intptr_t ERROR_BAD_FORMAT = 11;   // not a program the system can run
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;     // no handler, or an unknown operation

// What `file` (and, when it is empty, `parameters`) means, for operation
// "open" (or nullptr, the default operation; compared without case):
// - an address "scheme:..." (scheme of two or more letters, digits, '+', '-',
//   '.', starting with a letter, so "c:\..." is no address): the default
//   handler gets it as its one argument; parameters are ignored;
// - empty `file` and `parameters` that are exactly an address: the same for
//   that address;
// - a path with '/' (relative ones from the current folder): an executable
//   regular file is started with SplitCommandLine(parameters) as its
//   arguments; anything else that exists (a document, a folder) goes to the
//   default handler as an absolute path;
// - a bare name without '/': the first executable of that name on PATH is
//   started. The current folder is not searched, not even for an empty PATH
//   entry; write "./name" for that.
// The default handler is xdg-open from PATH, which follows the desktop's
// choice of application (mimeapps.list). A path is always one path, blanks
// and all; nothing passes through a shell.
// `directory`, when not empty, is the started program's working folder.
// `owner` and `showCommand` are accepted and passed over.
// Returns a value > 32 once the program or handler has been started (its
// exec succeeded; that is all we wait for), a value <= 32 when nothing was
// started. A file marked executable that the system cannot run (a script
// without "#!") is refused rather than given to a shell.
std::intptr_t ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                            const char* directory, int showCommand);

// Starts a program (a path with '/', or a bare name found on PATH) with the
// parameter text split into arguments as above, detached like the others, its
// standard output and errors written into `outputFile` (missing folders are
// made 0700). The output goes to a new 0600 file that is renamed to that
// name before the program starts, so what stood there before (a file, a hard
// link to another file, a symbolic link) is replaced and never written
// through. Nothing passes through a shell. When the file cannot be made or
// put in place (the name is a folder, say), nothing starts. Returns > 32
// once started, <= 32 otherwise.
std::intptr_t StartProgramWithOutput(const char* file, const char* parameters, const char* outputFile);

} // namespace win
