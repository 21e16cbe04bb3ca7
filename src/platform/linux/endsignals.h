#pragma once

#include "platform/linux/names.h"
// The signals that ask a program to end (a session ending or `kill`: SIGTERM;
// Ctrl+C: SIGINT; a closed terminal: SIGHUP) become input for the message
// loop, so that the program ends the way its own "Exit" ends it: the tray icon
// removed, the one-copy claim given back, exit status 0.

namespace lnx {

// Catches the three signals from now on (once; later calls only answer) and
// returns a descriptor that becomes readable when one arrives; -1 when that
// cannot be set up, and the signals keep their default action.
int CatchEndingSignals();
// Empties that descriptor; true when a signal had arrived since the last call.
bool TakeEndingSignals();
// Whether a signal waits to be taken, leaving it there: one that came while
// the program was starting up, before anything was shown.
bool EndingSignalWaiting();

} // namespace lnx
