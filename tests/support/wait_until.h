#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// A generous bound for anything that should happen at once; tests never rely on speed.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(10);

// Re-checks `condition` every millisecond until it holds or the deadline passes.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
