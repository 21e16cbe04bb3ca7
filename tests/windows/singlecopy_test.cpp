// One copy per session on Windows, between real processes: a later start
// (tools/laterstart.cpp) hands its request to the running copy, which runs
// the handler from its message loop; with no copy running it claims the
// session itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/windowsservices.h"
#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace {

// A name of this test's own, so that nothing else running meets it.
std::string InstanceName() { return "Kestrun.Tolvane.Test." + std::to_string(GetCurrentProcessId()); }

// Starts a later start and runs this thread's message loop until it ends;
// its exit code.
DWORD RunLaterStart(const std::string& request) {
    std::wstring line =
        wnd::Wide(std::string("\"") + TOLVANE_TOOLS_DIR + "/laterstart.exe\" " + InstanceName() + " " + request);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
        return 99;
    CloseHandle(process.hThread);
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break; // ended, or took too long
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    DWORD code = 98;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    // What the hand-over posted runs a moment later, from the loop.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return code;
}

TEST(SingleCopyTest, LaterStartHandsItsRequestToTheRunningCopy) {
    wnd::WindowsServices running(InstanceName());
    ASSERT_EQ(running.ClaimInstance(nullptr), sys::InstanceClaim::First);
    std::vector<std::string> requests;
    running.ListenForLaterStarts([&](const std::string& request) { requests.push_back(request); });

    EXPECT_EQ(RunLaterStart("about"), 0u);
    EXPECT_EQ(RunLaterStart("quiet"), 0u);
    EXPECT_EQ(requests, (std::vector<std::string>{"about", "quiet"}));

    // Once the running copy has ended, the next start is the running copy.
    running.ReleaseInstance();
    EXPECT_EQ(RunLaterStart("about"), 3u);
    EXPECT_EQ(requests.size(), 2u);
}

TEST(SingleCopyTest, ACopyThatNeverListensLeavesTheLaterStartUnansweredWithinItsTime) {
    wnd::WindowsServices running(InstanceName());
    ASSERT_EQ(running.ClaimInstance(nullptr), sys::InstanceClaim::First);
    const DWORD began = GetTickCount();
    EXPECT_EQ(RunLaterStart("about"), 1u);
    const DWORD took = GetTickCount() - began;
    EXPECT_GE(took, 4500u);
    EXPECT_LT(took, 15000u);
}

} // namespace
