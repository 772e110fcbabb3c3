/*
 * Tests platform::SerialDevice and SerialDevicePath against a pseudo-terminal. The fixture opens a
 * PseudoTerminal, the device opens its slave path as the port, and the test drives the far end
 * through the master. The slave's own descriptor lets the tests read back with tcgetattr what Open
 * left on the line. The tests cover name-to-path mapping, failed opens, line state after open,
 * exclusive ownership, blocking and timed reads, the count of queued bytes, large writes, dropping
 * stale input on open, and moves.
 */
#include "platform/serial_device.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/pseudo_terminal.h"
#include "tests/support/line_settings_probe.h"
#include "tests/support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using platform::LineSettings;
using platform::PseudoTerminal;
using platform::SerialDevice;
using testsupport::WaitUntil;

// The cases show the rule: any name not starting with '/' gets "/dev/" in front. That holds even
// with a slash inside ("pts/7") and for the empty name.
TEST(SerialDevicePath, NamesWithoutSlashAreLookedUpUnderDev) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"ttyUSB0", "/dev/ttyUSB0"}, {"pts/7", "/dev/pts/7"}, {"/dev/ttyS1", "/dev/ttyS1"},
        {"/tmp/port", "/tmp/port"},  {"COM5", "/dev/COM5"},   {"", "/dev/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SerialDevicePath(c.name), c.path) << c.name;
    }
}

class SerialOverPty : public ::testing::Test {
protected:
    // If the pseudo-terminal cannot be opened, ASSERT here stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(pty.Open()); }

    // Bytes the slave side holds unread.
    int QueuedOnSlave() const { return pty.SlaveBytesQueued(); }

    // Byte by byte with a 10 s limit each, the same way as in the pseudo-terminal tests.
    std::string ReadFromMaster(std::size_t count) {
        std::string bytes;
        char c = 0;
        while (bytes.size() < count && pty.ReadByte(c, 10000)) {
            bytes += c;
        }
        return bytes;
    }

    PseudoTerminal pty;
    // A default LineSettings, used wherever the framing does not matter.
    LineSettings settings;
};

TEST_F(SerialOverPty, OpensByFullPathAndByNameUnderDev) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    EXPECT_TRUE(device.IsOpen());
    device.Close();
    EXPECT_FALSE(device.IsOpen());

    // Strips the "/dev/" prefix, e.g. "/dev/pts/3" becomes "pts/3", which SerialDevicePath maps
    // back to the full path.
    const std::string underDev = pty.SlavePath().substr(std::string("/dev/").size());
    ASSERT_TRUE(device.Open(underDev, settings)) << underDev;
    EXPECT_TRUE(device.IsOpen());
}

TEST_F(SerialOverPty, FailedOpenLeavesTheDeviceClosed) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    // The device was open before this call, and a failed Open leaves it closed rather than still
    // holding the earlier port.
    EXPECT_FALSE(device.Open("/dev/halyard-no-such-port", settings));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Open("halyard-no-such-port", settings));
    EXPECT_FALSE(device.IsOpen());

    // Data bit counts outside 5 to 8 are refused, as the termios tests check directly.
    for (int bytesize : {0, 4, 9}) {
        LineSettings bad;
        bad.bytesize = bytesize;
        EXPECT_FALSE(device.Open(pty.SlavePath(), bad)) << bytesize;
        EXPECT_FALSE(device.IsOpen());
    }
}

// What the tty holds after open. A pseudo-terminal forces CS8 and clears PARENB whatever it
// is given, so data bits and the parity switch are checked on the termios record itself
// (serial_termios_test); everything else is read back from the kernel here.
TEST_F(SerialOverPty, LineStateAfterOpen) {
    // One row per open, run in order on the same slave.
    struct Case {
        LineSettings settings;
        bool twoStopFlag;
        tcflag_t parityFlags;   // PARODD | CMSPAR as the pty keeps them
        speed_t standardSpeed;  // 0 when the rate needs BOTHER
    };
    // 45 and 31250 have no B constant, so their standardSpeed is 0. The 'E' row expects no parity
    // flags because even parity sets only PARENB, which the pty clears. Lower-case and unknown
    // letters follow the termios cases, with 'x' giving no parity.
    const Case cases[] = {
        {{38400, 8, 'N', 1.0f}, false, 0, B38400},
        {{1200, 7, 'E', 1.0f}, false, 0, B1200},
        {{45, 5, 'N', 1.5f}, true, 0, 0},
        {{9600, 8, 'm', 2.0f}, true, PARODD | CMSPAR, B9600},
        {{4800, 8, 's', 1.0f}, false, CMSPAR, B4800},
        {{115200, 8, 'O', 1.95f}, true, PARODD, B115200},
        {{57600, 6, 'x', 1.39f}, false, 0, B57600},
        {{300, 8, 'e', 1.45f}, true, 0, B300},
        {{31250, 8, 'N', 1.0f}, false, 0, 0},
    };
    // In this order on one tty: the rows after a BOTHER rate show that reopening at a table
    // rate does not keep the old input rate.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings.baud << " " << c.settings.bytesize
                                        << c.settings.parity << c.settings.stopbits);
        // A port left without HUPCL (stty -hupcl) gets it back, so a last close drops the lines.
        termios before{};
        ASSERT_EQ(tcgetattr(pty.slaveFd(), &before), 0);
        before.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
        ASSERT_EQ(tcsetattr(pty.slaveFd(), TCSANOW, &before), 0);
        SerialDevice device;
        ASSERT_TRUE(device.Open(pty.SlavePath(), c.settings));

        termios tio{};
        ASSERT_EQ(tcgetattr(pty.slaveFd(), &tio), 0);
        EXPECT_NE(tio.c_cflag & HUPCL, 0u);
        EXPECT_EQ(tio.c_iflag & (IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                 IXOFF | IXANY | INPCK),
                  0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        EXPECT_EQ(tio.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
        // CLOCAL ignores the modem control lines and CREAD enables the receiver; both must be on.
        EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStopFlag);
        EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR), c.parityFlags);
        // With ICANON off, VMIN 1 and VTIME 0 make a blocking read return as soon as one byte is
        // present.
        EXPECT_EQ(tio.c_cc[VMIN], 1);
        EXPECT_EQ(tio.c_cc[VTIME], 0);

        // The rates are compared in plain baud here, which also covers rates such as 31250 that
        // cfgetospeed cannot express. The other flag is expected set exactly for the rows without
        // a table constant.
        const testsupport::KernelLineSettings speed =
            testsupport::ReadKernelLineSettings(pty.slaveFd());
        ASSERT_TRUE(speed.ok);
        EXPECT_EQ(speed.outputBaud, static_cast<unsigned>(c.settings.baud));
        EXPECT_EQ(speed.inputBaud, static_cast<unsigned>(c.settings.baud));
        EXPECT_EQ(speed.other, c.standardSpeed == 0);
        // cfgetospeed and cfgetispeed are only checked for table rates.
        if (c.standardSpeed != 0) {
            EXPECT_EQ(cfgetospeed(&tio), c.standardSpeed);
            EXPECT_EQ(cfgetispeed(&tio), c.standardSpeed);
        }
    }
}

TEST_F(SerialOverPty, SecondOpenOfAnOpenPortFailsUntilTheFirstCloses) {
    SerialDevice first;
    SerialDevice second;
    ASSERT_TRUE(first.Open(pty.SlavePath(), settings));
    // The second open fails while the first device holds the port.
    EXPECT_FALSE(second.Open(pty.SlavePath(), settings));
    EXPECT_FALSE(second.IsOpen());

    // The failed attempt did nothing to the owner's port.
    ASSERT_TRUE(pty.Write("k"));
    char c = 0;
    ASSERT_TRUE(first.ReadByte(c, 10000));
    EXPECT_EQ(c, 'k');

    first.Close();
    // Once the first device closes, the same object's second attempt succeeds.
    EXPECT_TRUE(second.Open(pty.SlavePath(), settings));
}

TEST_F(SerialOverPty, ReadByteReturnsWhenAByteArrives) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));

    constexpr int kLongTimeoutMs = 60000;
    char c = 0;
    bool got = false;
    const auto start = std::chrono::steady_clock::now();
    // The read runs on its own thread so the write below can happen while it waits. Either order
    // ends with the byte read, and the elapsed time shows the read did not sit out its timeout.
    std::thread reader([&] { got = device.ReadByte(c, kLongTimeoutMs); });
    ASSERT_TRUE(pty.Write("Q"));
    reader.join();
    EXPECT_TRUE(got);
    EXPECT_EQ(c, 'Q');
    // Far below the timeout: the byte ended the wait, not the clock.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kLongTimeoutMs / 2));
}

TEST_F(SerialOverPty, ReadByteGivesUpAfterItsTimeout) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    char c = 0;
    const auto start = std::chrono::steady_clock::now();
    // Elapsed time must be at least the 100 ms asked for, so the read did not give up early.
    EXPECT_FALSE(device.ReadByte(c, 100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
}

TEST_F(SerialOverPty, ClosedDeviceDoesNothing) {
    SerialDevice device;
    char c = 0;
    const auto start = std::chrono::steady_clock::now();
    // A closed device fails the read at once instead of waiting the 60 s, which the 30 s bound
    // checks.
    EXPECT_FALSE(device.ReadByte(c, 60000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_FALSE(device.Write("x"));
    // A closed SerialDevice reports 0 queued bytes, unlike PseudoTerminal's -1.
    EXPECT_EQ(device.BytesQueued(), 0);
    EXPECT_FALSE(device.Dsr());
    device.SetDtr(true);
    device.SetRts(true);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
}

TEST_F(SerialOverPty, BytesQueuedCountsWhatWaitsAndReadsTakeIt) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    EXPECT_EQ(device.BytesQueued(), 0);

    ASSERT_TRUE(pty.Write("FA;\r\n"));
    // Waits until all five bytes are counted before reading, so the count after the reads can be
    // compared to 0.
    ASSERT_TRUE(WaitUntil([&] { return device.BytesQueued() == 5; }));
    std::string read;
    char c = 0;
    while (read.size() < 5 && device.ReadByte(c, 10000)) {
        read += c;
    }
    EXPECT_EQ(read, "FA;\r\n");  // raw: no translation of CR or LF
    EXPECT_EQ(device.BytesQueued(), 0);
}

TEST_F(SerialOverPty, WriteSendsEveryByteInOrder) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    ASSERT_TRUE(device.Write("ID;\n"));
    EXPECT_EQ(ReadFromMaster(4), "ID;\n");
    // An empty write counts as success.
    EXPECT_TRUE(device.Write(""));

    // Far more than the pseudo-terminal buffers: the write has to wait for room.
    std::string big(256 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>('A' + i % 26);
    }
    std::string received;
    std::thread reader([&] { received = ReadFromMaster(big.size()); });
    EXPECT_TRUE(device.Write(big));
    reader.join();
    EXPECT_EQ(received, big);
}

TEST_F(SerialOverPty, OpenThrowsAwayBytesThatCameBefore) {
    // These bytes reach the slave before any device opens it and wait there unread.
    ASSERT_TRUE(pty.Write("stale;"));
    ASSERT_TRUE(WaitUntil([&] { return QueuedOnSlave() == 6; }));

    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    // Open dropped the six stale bytes, so the next byte read is the one written after it.
    EXPECT_EQ(device.BytesQueued(), 0);
    ASSERT_TRUE(pty.Write("N"));
    char c = 0;
    ASSERT_TRUE(device.ReadByte(c, 10000));
    EXPECT_EQ(c, 'N');
}

TEST_F(SerialOverPty, MoveHandsTheOpenPortOver) {
    SerialDevice first;
    ASSERT_TRUE(first.Open(pty.SlavePath(), settings));
    SerialDevice second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());

    SerialDevice third;
    third = std::move(second);
    EXPECT_FALSE(second.IsOpen());
    ASSERT_TRUE(third.Write("m"));
    EXPECT_EQ(ReadFromMaster(1), "m");

    // Still exclusive after the moves.
    SerialDevice other;
    // The moved-to object still holds the port, so a new opener is refused.
    EXPECT_FALSE(other.Open(pty.SlavePath(), settings));
}

}  // namespace
