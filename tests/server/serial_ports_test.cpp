// The read primitives on a pseudo-terminal: this test holds the master, the code under test
// opens the slave as its port.
#include "server/serial_ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/pseudo_terminal.h"

namespace capstan {
namespace {

using namespace std::chrono_literals;

// The code under test opens the pseudo-terminal's slave at 38400 baud, 8N1, before each test. The
// test writes and reads on the master.
class SerialPortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Open());
        ASSERT_TRUE(OpenComHandle(port.handle, pty.SlavePath(), 38400, 8, 'N', 1.0f));
    }

    platform::PseudoTerminal pty;
    ComHandle port;
};

TEST_F(SerialPortsTest, ReadUntilTheTerminator) {
    ASSERT_TRUE(pty.Write("FA014074000;FB"));
    // ReadUntil returns the bytes before the terminator and consumes the ';', leaving "FB"
    // pending.
    EXPECT_EQ(ReadUntil(port.handle, ';', 500), "FA014074000");
    // Without a terminator the bytes that came are returned once the line is idle.
    EXPECT_EQ(ReadUntil(port.handle, ';', 200), "FB");
    // With nothing pending, 100 ms of idle line returns empty; a zero timeout also returns empty.
    EXPECT_EQ(ReadUntil(port.handle, ';', 100), "");
    EXPECT_EQ(ReadUntil(port.handle, ';', 0), "");
}

TEST_F(SerialPortsTest, ReadUntilWaitsThroughSlowBytes) {
    const std::string frame = "EX0302010001";
    std::thread writer([&] {
        for (char c : frame + ";") {
            // Thirteen bytes, one every 40 ms, take about 520 ms in all, beyond the 500 ms
            // argument. The read still returns the whole frame, so the timeout bounds the gap
            // between bytes, not the total time.
            std::this_thread::sleep_for(40ms);
            pty.Write(std::string(1, c));
        }
    });
    EXPECT_EQ(ReadUntil(port.handle, ';', 500), frame);
    writer.join();
}

TEST_F(SerialPortsTest, ClosedPortReadsAndWritesNothing) {
    // After closing, every primitive gives its empty result: no bytes, a false write, zero queued,
    // a false DSR.
    CloseComHandle(port.handle);
    EXPECT_FALSE(IsHandleOpen(port.handle));
    EXPECT_EQ(ReadUntil(port.handle, ';', 500), "");
    EXPECT_FALSE(WriteAll(port.handle, "FA;"));
    EXPECT_EQ(BytesQueued(port.handle), 0);
    EXPECT_FALSE(ReadDsr(port.handle));
    // Setting DTR on a closed handle must do nothing and not fail.
    SetDtr(port.handle, true);  // nothing happens, nothing fails
}

TEST_F(SerialPortsTest, WriteAllReachesTheOtherEnd) {
    ASSERT_TRUE(WriteAll(port.handle, "ID;"));
    std::string got;
    char c = 0;
    // Each byte gets up to 10 s, and the loop stops after the three expected ones.
    while (got.size() < 3 && pty.ReadByte(c, 10000)) {
        got.push_back(c);
    }
    EXPECT_EQ(got, "ID;");
}

TEST(SerialPort, ReadAvailable) {
    platform::PseudoTerminal pty;
    ASSERT_TRUE(pty.Open());
    auto port = MakeSerialPort();
    // A closed port returns at once without waiting out the 1000 ms budget.
    EXPECT_EQ(port->ReadAvailable(10, 1000), "");  // closed: at once, nothing
    EXPECT_FALSE(port->Write("x"));
    // This port opens with two stop bits at 1200 baud.
    ASSERT_TRUE(port->Open(pty.SlavePath(), 1200, 8, 'N', 2.0f));
    EXPECT_TRUE(port->IsOpen());
    // Asking for zero bytes returns empty.
    EXPECT_EQ(port->ReadAvailable(0, 1000), "");
    EXPECT_EQ(port->ReadAvailable(4, 150), "");  // silent: ends with the budget

    ASSERT_TRUE(pty.Write("abcdef"));
    // At most the requested count is taken from the six waiting bytes; the rest stay for the next
    // call.
    EXPECT_EQ(port->ReadAvailable(4, 10000), "abcd");
    EXPECT_EQ(port->ReadAvailable(10, 200), "ef");
    port->Close();
    EXPECT_FALSE(port->IsOpen());
}

TEST(SerialPort, MissingDeviceFailsToOpen) {
    ComHandle port;
    EXPECT_FALSE(OpenComHandle(port.handle, "capstan-no-such-port", 38400, 8, 'N', 1.0f));
    EXPECT_FALSE(IsHandleOpen(port.handle));
    auto line = MakeKeyLine();
    // The line name is stored upper-cased ("rts" as "RTS") even when the open fails, and the line
    // still owns its handle.
    EXPECT_FALSE(line->Open("/dev/capstan-no-such-port", 38400, 8, 'N', 1.0f, "rts"));
    EXPECT_EQ(line->line, "RTS");
    EXPECT_TRUE(line->ownsHandle);
    // Keying a line that never opened must do nothing and not fail.
    line->SetKeyed(true);  // a closed line keys nothing
}

}  // namespace
}  // namespace capstan
