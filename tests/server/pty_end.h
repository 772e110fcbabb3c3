#pragma once

#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/pseudo_terminal.h"
#include "platform/serial_device.h"
#include "tests/support/modem_lines_fixture.h"
#include "tests/support/wait_until.h"

namespace relay_test {

using namespace std::chrono_literals;

// A generous bound for anything that should happen at once; tests never rely on speed.
inline constexpr std::chrono::milliseconds kPatience = 10s;

inline constexpr int kDtr = TIOCM_DTR;
inline constexpr int kRts = TIOCM_RTS;

// One pseudo-terminal: the code under test opens its slave as a serial port, the test plays
// the device or program on the master side and reads or drives the modem lines.
struct PtyEnd {
    PtyEnd() {
        EXPECT_TRUE(pty.Open());
        lines = std::make_unique<testsupport::ModemLines>(pty.SlavePath());
    }
    const std::string& Path() const { return pty.SlavePath(); }

    void Send(const std::string& bytes) { EXPECT_TRUE(pty.Write(bytes)); }

    // Bytes up to and including the next ";", or empty when none comes in time.
    std::optional<std::string> ReadFrame(std::chrono::milliseconds timeout = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string frame;
        while (std::chrono::steady_clock::now() < deadline) {
            char c = 0;
            if (pty.ReadByte(c, 20)) {
                frame.push_back(c);
                if (c == ';') {
                    return frame;
                }
            }
        }
        return std::nullopt;
    }

    // Exactly `count` bytes, or what came before the deadline.
    std::string ReadBytes(std::size_t count, std::chrono::milliseconds timeout = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string bytes;
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            char c = 0;
            if (pty.ReadByte(c, 20)) {
                bytes.push_back(c);
            }
        }
        return bytes;
    }

    // True when a byte is waiting to be read right now.
    bool HasInput() {
        char c = 0;
        return pty.ReadByte(c, 0);
    }

    // Bytes the test sent that the code under test has not read yet.
    int Unread() const {
        int count = 0;
        return ioctl(pty.slaveFd(), FIONREAD, &count) == 0 ? count : -1;
    }
    bool WaitAllRead() const {
        return testsupport::WaitUntil([this] { return Unread() == 0; }, kPatience);
    }

    int Outputs() const { return lines->Bits() & (kDtr | kRts); }
    bool WaitOutputs(int bits) const {
        return lines->WaitUntil([bits](int now) { return (now & (kDtr | kRts)) == bits; },
                                kPatience);
    }

    // True while some program holds the port open (its open takes an exclusive lock).
    bool Held() const {
        platform::SerialDevice probe;
        return !probe.Open(Path(), platform::LineSettings{});
    }

    platform::PseudoTerminal pty;
    std::unique_ptr<testsupport::ModemLines> lines;
};

}  // namespace relay_test
