#pragma once
// One running copy per person and display. The first start takes a lock (a
// Unix socket name in the kernel's abstract namespace, from its user id and
// its display) and listens on a hand-over socket named beside it; a later
// start finds the lock taken and hands its request to the running copy over
// that socket instead of adding a second tray icon. The kernel drops both
// names when a copy ends in any way, so a crashed copy never blocks the next
// start.
#include <functional>
#include <string>

#include "platform/linux/names.h"
#include "platform/services/services.h"

namespace lnx {

using sys::InstanceClaim;

// The name that sets copies apart: the display the program will use, with its
// screen number dropped (":0" and ":0.0" are one display).
std::string InstanceName();
// The hand-over socket's and the lock's abstract names (without their leading
// zero byte), from the user id and InstanceName only: the environment has no
// say in them.
std::string InstanceSocketName();
std::string InstanceLockName();

// `why`, when given, receives one line on what failed. beforeListening, when
// given, runs once the lock is taken and before the socket is made: whatever
// must be in place for the program to end tidily once later starts can reach
// it (the handling of the signals that end the program) is set up there.
InstanceClaim ClaimInstance(std::string* why = nullptr, void (*beforeListening)() = nullptr);
// Releases the claim. The kernel does so too when the process ends in any way.
void ReleaseInstance();

// A later start: sends one request line to the running copy and waits up to
// timeoutMs, connecting included, for it to confirm receipt. False when no
// copy answered in time, at once when the copy that held the name is gone, and
// when what answers belongs to another user.
bool HandOverToRunningCopy(const std::string& request, int timeoutMs = 5000);

// The running copy: the handler receives each later start's request. The
// message loop watches LaterStartsDescriptor and runs ServeLaterStarts.
void ListenForLaterStarts(std::function<void(const std::string&)> handler);
// Never waits: takes every waiting later start, reads what has arrived,
// confirms each complete request, drops those that took too long, then runs
// the handler for each confirmed one.
void ServeLaterStarts();
// Readable whenever ServeLaterStarts has something to do; -1 when this
// process holds no claim.
int LaterStartsDescriptor();

} // namespace lnx
