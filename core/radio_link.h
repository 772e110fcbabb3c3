#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/fifo_mutex.h"
#include "core/radio_state.h"
#include "platform/tcp_socket.h"

namespace core {

// The desktop program's one TCP connection to the radio server. Every exchange (send plus
// the reading of its reply) runs under one mutex, so callers queue behind a poll query or a
// configuration exchange in progress. Two poll threads keep `state` current. Commands are
// passed without their ";" and answers come back without it, command echo included.
class RadioLink {
public:
    // Poll tables, sent in this order each cycle.
    static constexpr std::string_view kFastPollCommands[] = {"FA", "FB", "IF", "OI", "VS",
                                                             "ST", "RT", "XT", "PW"};
    static constexpr std::string_view kSlowPollCommands[] = {
        "PC",  "MD0", "MD1", "BI",  "FN",  "TX",  "NR0",  "NB0", "RL0",
        "NL0", "RF0", "RA0", "PA0", "GT0", "BC0", "BP00", "PR0"};
    static constexpr int kFastPollPeriodMs = 200;
    static constexpr int kSlowPollPeriodMs = 1100;

    // The process-wide link, created on first use and torn down at exit.
    static RadioLink& Instance();

    // A link of its own (tests); the program uses Instance().
    RadioLink();
    ~RadioLink();
    RadioLink(const RadioLink&) = delete;
    RadioLink& operator=(const RadioLink&) = delete;

    // Drops any current connection, then connects over IPv4. Stop polling first.
    bool Connect(const std::string& host, int port);
    // Connect in two halves, for a caller that must not hold on to the link while a host name
    // is looked up (which can take very long): Dial touches no link, Adopt drops the current
    // connection and takes the dialled one; false for a socket that is not open.
    static platform::TcpSocket Dial(const std::string& host, int port);
    bool Adopt(platform::TcpSocket fresh);
    void Disconnect();

    // Sends a command the server answers and returns the reply frame that starts with it;
    // empty text on any failure, which is the caller's only sign of one.
    std::string Query(std::string_view command);
    // Sends without reading; true when the command went out: false when the link is down or
    // refuses the command (one holding ";"), which then reaches nobody.
    bool SendCommand(std::string_view command);
    // Sends a VFO frequency command ("FA" or "FB" and the frequency) and keeps that frequency in
    // the VFO's cell until the next poll answer replaces it, so that quick steps each build on
    // the one before. Returns the connected flag afterwards.
    bool SendFrequency(std::string_view command);
    // Keys ("CK1") or releases ("CK0") the CW line; returns the connected flag.
    bool SetCwKey(bool down);
    // Sends "CFG" with the document and waits for the server's one reply, which can take
    // seconds while it opens ports.
    void SendConfig(std::string_view document);

    void StartPolling();
    // Stops the poll threads and closes the socket; does nothing (socket stays open) when
    // not polling. Never call it from a poll thread.
    void StopPolling();

    const RadioState& State() const { return state; }

    // Set by a successful Connect; cleared by Disconnect, StopPolling, a failed send and a
    // closed or failed receive, not by a receive time-out.
    std::atomic<bool> connected{false};
    // While set the poll threads send nothing. One plain flag: the last writer wins.
    std::atomic<bool> pollPaused{false};
    // Active app group; -1 is "Default", no group. The link itself never reads it.
    std::atomic<std::int32_t> activeGroup{-1};

private:
    std::string Transact(std::string_view command, bool waitForAnswer);
    std::string TransactLocked(std::string_view command, bool waitForAnswer);
    // Clears the receive buffer and what waits on the socket; false when that found the link
    // gone (it is then closed).
    bool DiscardStaleLocked();
    // The next frame, or empty text when none completes by the deadline (the partial frame is
    // lost) or the link fails.
    std::string ReadFrame(std::chrono::steady_clock::time_point deadline);
    void CloseSocketLocked();
    // One poll query, its answer stored before the mutex is released; true when answered.
    bool Poll(std::string_view command);
    void PollLoop(const std::string_view* commands, std::size_t count, int periodMs);
    void FastPollLoop();
    void SlowPollLoop();

    platform::TcpSocket socket;
    FifoMutex mutex;
    std::string rxBuffer;
    RadioState state;
    std::thread fastPoller;
    std::thread slowPoller;
    std::atomic<bool> running{false};
    // Keeps StartPolling and StopPolling of different threads from racing over the threads.
    std::mutex pollerMutex;
};

}  // namespace core
