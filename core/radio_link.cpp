#include "core/radio_link.h"

#include <chrono>
#include <iterator>

#include "platform/tcp_client.h"

namespace core {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConnectTimeoutMs = 2000;
// Bounds a query's whole answer, not each receive: a peer that trickles bytes without a ";"
// would otherwise hold the link, and every caller queued behind it, for hours.
constexpr auto kReceiveTimeout = std::chrono::milliseconds(500);
// The server answers "CFG" only after it has opened every port the document names.
constexpr auto kConfigReceiveTimeout = std::chrono::milliseconds(8000);
constexpr std::size_t kReceiveChunk = 512;
// Bytes that may wait for their ";", as many as the server allows its clients. A peer that
// streams more without one is not a radio server; the link fails rather than grow for ever.
constexpr std::size_t kMaxPendingBytes = 64 * 1024;
constexpr int kIdleNapMs = 50;
// Frames that do not answer a query and are dropped before it gives up: late answers to
// earlier queries that timed out.
constexpr int kMaxMismatches = 4;
// Fast poll cycles in a row in which neither VFO query was answered before the radio counts
// as lost. A failed query changes no cell, so without this a radio that was switched off or
// unplugged would go on showing its last frequencies.
constexpr int kSilentCyclesBeforeLost = 3;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool IsVfoCommand(std::string_view command) {
    return StartsWith(command, "FA") || StartsWith(command, "FB");
}

}  // namespace

RadioLink& RadioLink::Instance() {
    static RadioLink link;
    return link;
}

RadioLink::RadioLink() = default;

RadioLink::~RadioLink() {
    StopPolling();
    Disconnect();
}

bool RadioLink::Connect(const std::string& host, int port) {
    Disconnect();
    return Adopt(Dial(host, port));
}

platform::TcpSocket RadioLink::Dial(const std::string& host, int port) {
    return platform::ConnectTcp(host, port, kConnectTimeoutMs);
}

bool RadioLink::Adopt(platform::TcpSocket fresh) {
    if (!fresh.IsOpen()) {
        Disconnect();
        return false;
    }
    std::lock_guard lock(mutex);
    socket = std::move(fresh);
    rxBuffer.clear();
    connected = true;
    return true;
}

void RadioLink::Disconnect() {
    std::lock_guard lock(mutex);
    CloseSocketLocked();
    rxBuffer.clear();
}

std::string RadioLink::Query(std::string_view command) {
    return Transact(command, true);
}

bool RadioLink::SendCommand(std::string_view command) {
    // Refused by TransactLocked too; the link stays up, but the caller must know.
    if (command.find(';') != std::string_view::npos) {
        return false;
    }
    Transact(command, false);
    return connected;
}

bool RadioLink::SendFrequency(std::string_view command) {
    if (command.size() <= 2 || !IsVfoCommand(command)) {
        return SendCommand(command);
    }
    try {
        std::lock_guard lock(mutex);
        TransactLocked(command, false);
        // Under the mutex, so a poll answer to a query sent before this command cannot land
        // after it and take the step back.
        if (connected) {
            core::UpdateCache(state, command.substr(0, 2), command);
        }
    } catch (...) {
    }
    return connected;
}

bool RadioLink::SetCwKey(bool down) {
    return SendCommand(down ? "CK1" : "CK0");
}

void RadioLink::SendConfig(std::string_view document) {
    try {
        std::lock_guard lock(mutex);
        if (!DiscardStaleLocked()) {
            return;
        }
        std::string message = "CFG";
        message.append(document);
        message += ';';
        if (!socket.Send(message)) {
            CloseSocketLocked();
            return;
        }
        ReadFrame(Clock::now() + kConfigReceiveTimeout);  // "CFG_OK"; its content does not matter
    } catch (...) {
    }
}

void RadioLink::StartPolling() {
    std::lock_guard guard(pollerMutex);
    if (running) {
        return;
    }
    running = true;
    try {
        fastPoller = std::thread(&RadioLink::FastPollLoop, this);
        slowPoller = std::thread(&RadioLink::SlowPollLoop, this);
    } catch (...) {
        running = false;
        if (fastPoller.joinable()) {
            fastPoller.join();
        }
    }
}

void RadioLink::StopPolling() {
    std::lock_guard guard(pollerMutex);
    if (!running) {
        return;
    }
    running = false;
    {
        std::lock_guard lock(mutex);
        CloseSocketLocked();
    }
    // A sleeping poll thread finishes its nap first: up to one slow period.
    if (fastPoller.joinable()) {
        fastPoller.join();
    }
    if (slowPoller.joinable()) {
        slowPoller.join();
    }
}

std::string RadioLink::Transact(std::string_view command, bool waitForAnswer) {
    try {
        std::lock_guard lock(mutex);
        return TransactLocked(command, waitForAnswer);
    } catch (...) {
        return {};
    }
}

std::string RadioLink::TransactLocked(std::string_view command, bool waitForAnswer) {
    // The server splits messages at ";": a command holding one would reach it as several,
    // each acted on (a frequency followed by "PT1" would key the transmitter).
    if (command.find(';') != std::string_view::npos || !socket.IsOpen()) {
        return {};
    }
    if (waitForAnswer && !DiscardStaleLocked()) {
        return {};
    }
    std::string message(command);
    message += ';';
    if (!socket.Send(message)) {
        CloseSocketLocked();
        return {};
    }
    if (!waitForAnswer) {
        return {};
    }
    const Clock::time_point deadline = Clock::now() + kReceiveTimeout;
    for (int mismatches = 0; mismatches < kMaxMismatches; ++mismatches) {
        std::string frame = ReadFrame(deadline);
        if (frame.empty() || StartsWith(frame, "ERR")) {
            return {};
        }
        if (StartsWith(frame, command)) {
            return frame;
        }
    }
    return {};
}

bool RadioLink::Poll(std::string_view command) {
    try {
        std::lock_guard lock(mutex);
        const std::string answer = TransactLocked(command, true);
        core::UpdateCache(state, command, answer);
        return !answer.empty();
    } catch (...) {
        return false;  // a bad answer never stops polling
    }
}

bool RadioLink::DiscardStaleLocked() {
    // Frames that came outside an exchange (unsolicited ones, or answers to a query that gave
    // up) would otherwise be taken for the answer to this one.
    rxBuffer.clear();
    if (!platform::DiscardWaiting(socket)) {
        CloseSocketLocked();
        return false;
    }
    return true;
}

std::string RadioLink::ReadFrame(std::chrono::steady_clock::time_point deadline) {
    char chunk[kReceiveChunk];
    for (;;) {
        if (!socket.IsOpen()) {
            return {};
        }
        const std::size_t end = rxBuffer.find(';');
        if (end != std::string::npos) {
            std::string frame = rxBuffer.substr(0, end);
            rxBuffer.erase(0, end + 1);
            return frame;
        }
        if (rxBuffer.size() > kMaxPendingBytes) {
            CloseSocketLocked();
            rxBuffer.clear();
            return {};
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        std::size_t received = 0;
        const platform::ReceiveStatus status =
            left.count() <= 0 ? platform::ReceiveStatus::TimedOut
                              : platform::ReceiveWithin(socket, chunk, sizeof(chunk), received,
                                                        static_cast<int>(left.count()));
        switch (status) {
            case platform::ReceiveStatus::Data:
                rxBuffer.append(chunk, received);
                break;
            case platform::ReceiveStatus::TimedOut:
                // The link stays; a partial frame is lost with the buffer.
                rxBuffer.clear();
                return {};
            case platform::ReceiveStatus::Closed:
            case platform::ReceiveStatus::Failed:
                CloseSocketLocked();
                return {};
        }
    }
}

void RadioLink::CloseSocketLocked() {
    socket.Close();
    connected = false;
}

void RadioLink::PollLoop(const std::string_view* commands, std::size_t count, int periodMs) {
    int silentCycles = 0;  // only the fast table asks for the VFOs
    while (running) {
        if (!connected || pollPaused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleNapMs));
            continue;
        }
        const Clock::time_point start = Clock::now();
        int vfoQueries = 0;
        bool vfoAnswered = false;
        for (std::size_t i = 0; i < count && running; ++i) {
            if (pollPaused) {
                break;
            }
            const bool answered = Poll(commands[i]);
            if (IsVfoCommand(commands[i])) {
                ++vfoQueries;
                vfoAnswered = vfoAnswered || answered;
            }
        }
        if (vfoAnswered) {
            silentCycles = 0;
        } else if (vfoQueries == 2 && ++silentCycles >= kSilentCyclesBeforeLost) {
            // The readouts then show "---" and the bar says the radio is not responding.
            state.vfoAHz = 0;
            state.vfoBHz = 0;
        }
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        const auto rest = std::chrono::milliseconds(periodMs) - spent;
        if (rest.count() > 0) {
            std::this_thread::sleep_for(rest);
        }
    }
}

void RadioLink::FastPollLoop() {
    PollLoop(kFastPollCommands, std::size(kFastPollCommands), kFastPollPeriodMs);
}

void RadioLink::SlowPollLoop() {
    PollLoop(kSlowPollCommands, std::size(kSlowPollCommands), kSlowPollPeriodMs);
}

}  // namespace core
