#include "server/cat_transact.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "server/cat_reopener.h"
#include "server/log.h"
#include "server/query_commands.h"
#include "server/radio_server.h"

namespace capstan {
namespace {

using Clock = std::chrono::steady_clock;

// Every read of an answer waits at most this long for one byte.
constexpr int kReadStepMs = 50;
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Throws away what was waiting when the exchange began; bytes that come later are sorted out by
// the answer's frame check, so a radio that never stops sending cannot hold the drain.
void DrainInput(platform::SerialDevice& device, Clock::time_point deadline) {
    for (int waiting = device.BytesQueued(); waiting > 0 && device.IsOpen(); --waiting) {
        char discarded = 0;
        if (MillisecondsLeft(deadline) == 0 || !device.ReadByte(discarded, kCatDrainStepMs)) {
            break;  // the queue said there was a byte; do not spin when it will not come
        }
    }
}

// The radio answers a read with its whole text, parameters included ("EX060000" with
// "EX060000" and the value), so the letters alone would take another menu's late answer.
bool Belongs(const std::string& frame, std::string_view query) {
    return !frame.empty() && frame.starts_with(query);
}

struct ReadOutcome {
    std::optional<std::string> answer;  // this command's answer; none for a failed attempt
    bool expired = false;               // the exchange's time is up
};

ReadOutcome ReadAnswer(platform::SerialDevice& device, std::string_view query,
                       Clock::time_point deadline) {
    std::string frame;
    int idle = 0;
    for (;;) {
        const int left = MillisecondsLeft(deadline);
        if (left == 0) {
            return {std::nullopt, true};
        }
        const int step = std::min(kReadStepMs, left);
        char c = 0;
        if (!device.ReadByte(c, step)) {
            if (device.Lost()) {
                return {};
            }
            idle += step;
            if (idle < kCatIdleLimitMs) {
                continue;
            }
            // Cut off by the idle limit: what came is the answer only when it is this command's.
            if (Belongs(frame, query)) {
                return {frame};
            }
            return {};
        }
        idle = 0;
        if (c == ';') {
            if (frame == "?") {
                return {};
            }
            if (Belongs(frame, query)) {
                return {frame};
            }
            frame.clear();  // an answer to something else: dropped, the read goes on
            continue;
        }
        if (frame.size() >= kCatMaxAnswer) {
            return {};  // a stream without ";" is no answer
        }
        frame.push_back(c);
    }
}

// The device has gone (unplugged, switched off): the port closes, so queries fail at once and
// the reopener can bring it back. Under the CAT mutex.
void LoseDevice(CatPort& cat) {
    const std::string name = cat.name;
    CloseComHandle(cat.handle);
    cat.name.clear();
    cat.baud = 0;
    cat.bytesize = 0;
    LogErr("[radio_server] CAT port " + name +
           " lost (the device has gone); trying it again every " +
           std::to_string(kCatRetryIntervalMs / 1000) + " seconds.");
}

}  // namespace

std::string CatTransact(CatPort& cat, std::string_view command) {
    std::lock_guard lock(cat.mutex);
    platform::SerialDevice& device = cat.handle;
    if (!device.IsOpen()) {
        return {};
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(kCatExchangeLimitMs);
    const bool query = IsQueryCommand(command);
    const int attempts = query ? 2 : 1;
    std::string framed(command);
    framed.push_back(';');
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min(kCatRetryPauseMs, MillisecondsLeft(deadline))));
        }
        DrainInput(device, deadline);
        // A write may not outlast the exchange either; one that could not go out fails its
        // attempt, with no answer to wait for.
        const bool written = device.Write(
            framed, std::max(1, std::min(platform::kWriteStallMs, MillisecondsLeft(deadline))));
        if (device.Lost()) {
            LoseDevice(cat);
            return {};
        }
        if (!query) {
            // A set command's stray answer, if any, is drained by the next exchange.
            return {};
        }
        if (!written) {
            continue;
        }
        const ReadOutcome outcome = ReadAnswer(device, command, deadline);
        if (device.Lost()) {
            LoseDevice(cat);
            return {};
        }
        if (outcome.answer) {
            return *outcome.answer;
        }
        if (outcome.expired) {
            break;
        }
    }
    return "?";
}

std::string CatTransact(RadioServer& server, std::string_view command) {
    return CatTransact(server.cat, command);
}

}  // namespace capstan
