#pragma once

#include <wx/app.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/wait_until.h"

// Running the toolkit's pending work (events, timers, deferred calls and deletions) from a
// test or a measurement that has no event loop of its own.
namespace gui_test {

inline void PumpOnce() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Pumps until the condition holds; false when the deadline passed first.
inline bool PumpUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
    return testsupport::WaitUntil(
        [&] {
            PumpOnce();
            return condition();
        },
        timeout);
}

// Pumps for a while (for showing that something does not happen).
inline void PumpFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        PumpOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace gui_test
