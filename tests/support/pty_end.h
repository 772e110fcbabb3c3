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

namespace testsupport {

// True while some program holds the serial port at `path` (its open takes an exclusive lock).
inline bool PortHeld(const std::string& path) {
    platform::SerialDevice probe;
    return !probe.Open(path, platform::LineSettings{});
}

inline constexpr int kDtr = TIOCM_DTR;
inline constexpr int kRts = TIOCM_RTS;

// One pseudo-terminal: the code under test opens its slave as a serial port, the test plays
// the device or program on the master side and reads or drives the modem lines.
struct PtyEnd {
    PtyEnd() {
        EXPECT_TRUE(pty.Open());
        lines = std::make_unique<ModemLines>(pty.SlavePath());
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
    int Unread() const { return pty.SlaveBytesQueued(); }
    bool WaitAllRead() const {
        return WaitUntil([this] { return Unread() == 0; }, kPatience);
    }

    int Outputs() const { return lines->Bits() & (kDtr | kRts); }
    bool WaitOutputs(int bits) const {
        return lines->WaitUntil([bits](int now) { return (now & (kDtr | kRts)) == bits; },
                                kPatience);
    }

    // True while some program holds the port open.
    bool Held() const { return PortHeld(Path()); }

    platform::PseudoTerminal pty;
    std::unique_ptr<ModemLines> lines;
};

// A pseudo-terminal whose slave has emulated modem lines, for tests of the lines themselves;
// each test fails at once when the shim is not preloaded.
class ModemLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ModemShimActive()) << "run under the modem-line shim";
        ASSERT_TRUE(pty.Open());
        lines.emplace(pty.SlavePath());
        ASSERT_FALSE(lines->StatePath().empty());
    }

    platform::PseudoTerminal pty;
    std::optional<ModemLines> lines;
};

}  // namespace testsupport
