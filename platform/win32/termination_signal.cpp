#include "platform/termination_signal.h"

#include <windows.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> requested{false};

// Runs on a thread of its own that the system starts for each event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            requested.store(true);
            return TRUE;  // handled: the process goes on and shuts down by itself
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            requested.store(true);
            // The system ends the process as soon as this returns; waiting here lets the
            // program finish its shutdown and return from main, which ends this thread too.
            Sleep(INFINITE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void CatchTerminationRequests() {
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool TerminationRequested() {
    return requested.load();
}

}  // namespace platform
