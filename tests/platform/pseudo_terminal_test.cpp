/*
 * Tests platform::PseudoTerminal from both ends: the master through the object's own Write and
 * ReadByte, and the slave opened by path the way a separate program would open it. The tests check
 * that bytes cross raw and without echo in both directions, and that the master stays usable after
 * the slave's last close and takes a new opener. They also check that the count of bytes the slave
 * has not read is -1 while closed, and how moves and Close empty an object. Each test makes its
 * own pseudo-terminal, so no state is shared between tests.
 */
#include "platform/pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "tests/support/wait_until.h"

namespace {

using platform::PseudoTerminal;

// The slave side as another program would open it.
class SlaveFd {
public:
    // O_NOCTTY stops the slave from becoming the test process's controlling terminal. When open
    // fails, fd_ holds -1, which IsOpen reports and the destructor skips.
    explicit SlaveFd(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY)) {}
    ~SlaveFd() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SlaveFd(const SlaveFd&) = delete;
    SlaveFd& operator=(const SlaveFd&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const std::string& bytes) {
        // A short write counts as failure: every byte must go out in this one call.
        return write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Returns what arrived so far when poll waits 10 s with no data or read gives 0 or an error,
    // so a shortfall shows up in the EXPECT_EQ comparison rather than as a hang.
    std::string Read(std::size_t count) {
        std::string bytes;
        while (bytes.size() < count) {
            pollfd p{fd_, POLLIN, 0};
            char buffer[64];
            if (poll(&p, 1, 10000) != 1) {
                break;
            }
            // Each read asks for at most the bytes still missing, capped at the 64-byte buffer, so
            // it never takes more than count. For example, Read(6) does one read of up to 6 bytes.
            const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    // Setting fd_ to -1 stops the destructor from closing the descriptor a second time.
    void Close() {
        close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Reads one byte at a time, each with its own 10 s limit, and stops early on the first failed
// ReadByte.
std::string ReadMaster(PseudoTerminal& pty, std::size_t count) {
    std::string bytes;
    char c = 0;
    while (bytes.size() < count && pty.ReadByte(c, 10000)) {
        bytes += c;
    }
    return bytes;
}

TEST(PseudoTerminal, CarriesBytesRawBothWaysWithoutEcho) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open());
    ASSERT_TRUE(pty.IsOpen());
    // rfind with position 0 only matches at the start, so this checks that the path begins with
    // /dev/pts/.
    EXPECT_EQ(pty.SlavePath().rfind("/dev/pts/", 0), 0u) << pty.SlavePath();

    SlaveFd slave(pty.SlavePath());
    ASSERT_TRUE(slave.IsOpen());
    // CR, LF and the 0x03 interrupt character are ones a cooked terminal would translate or act
    // on. Getting all six back unchanged shows the line is raw.
    ASSERT_TRUE(pty.Write("FA;\r\n\x03"));
    EXPECT_EQ(slave.Read(6), "FA;\r\n\x03");

    // An echo of what the master wrote would reach the master before this byte.
    ASSERT_TRUE(slave.Write("Z\n"));
    EXPECT_EQ(ReadMaster(pty, 2), "Z\n");
}

TEST(PseudoTerminal, OtherSideClosingDoesNotHangUpTheMaster) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open());
    {
        SlaveFd slave(pty.SlavePath());
        ASSERT_TRUE(slave.IsOpen());
        ASSERT_TRUE(slave.Write("a"));
        EXPECT_EQ(ReadMaster(pty, 1), "a");
    }
    // Nobody else has the slave open now.
    pollfd p{pty.masterFd(), POLLIN, 0};
    // A zero-timeout poll returning 0 means neither data nor a hangup is pending on the master
    // after the slave closed.
    EXPECT_EQ(poll(&p, 1, 0), 0) << "revents " << p.revents;
    ASSERT_TRUE(pty.Write("b"));

    // The "b" written while no one had the slave open is still waiting for the next opener.
    SlaveFd again(pty.SlavePath());
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.Read(1), "b");
    ASSERT_TRUE(again.Write("c"));
    EXPECT_EQ(ReadMaster(pty, 1), "c");
}

TEST(PseudoTerminal, CountsWhatTheSlaveSideHasNotReadYet) {
    PseudoTerminal pty;
    // A pseudo-terminal that was never opened reports -1, which keeps it apart from an open one
    // holding 0 bytes.
    EXPECT_EQ(pty.SlaveBytesQueued(), -1);
    ASSERT_TRUE(pty.Open());
    EXPECT_EQ(pty.SlaveBytesQueued(), 0);
    SlaveFd slave(pty.SlavePath());
    ASSERT_TRUE(slave.IsOpen());
    ASSERT_TRUE(pty.Write("abcd"));
    // The count is polled until it reaches 4 rather than checked once right after the write.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return pty.SlaveBytesQueued() == 4; }));
    EXPECT_EQ(slave.Read(3), "abc");
    // 4 written minus 3 read leaves 1.
    EXPECT_EQ(pty.SlaveBytesQueued(), 1);
    pty.Close();
    EXPECT_EQ(pty.SlaveBytesQueued(), -1);
}

TEST(PseudoTerminal, MoveAndClose) {
    PseudoTerminal first;
    ASSERT_TRUE(first.Open());
    const std::string path = first.SlavePath();

    PseudoTerminal second(std::move(first));
    // The moved-from object reads as closed with an empty path, so it holds nothing to release.
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(first.SlavePath().empty());
    EXPECT_EQ(second.SlavePath(), path);

    PseudoTerminal third;
    third = std::move(second);
    EXPECT_FALSE(second.IsOpen());
    ASSERT_TRUE(third.IsOpen());
    SlaveFd slave(path);
    ASSERT_TRUE(slave.Write("m"));
    EXPECT_EQ(ReadMaster(third, 1), "m");

    third.Close();
    EXPECT_FALSE(third.IsOpen());
    EXPECT_TRUE(third.SlavePath().empty());
    char c = 0;
    // Once closed, ReadByte and Write fail at once.
    EXPECT_FALSE(third.ReadByte(c, 10));
    EXPECT_FALSE(third.Write("x"));
}

}  // namespace
