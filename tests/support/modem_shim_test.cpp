// The modem-line shim itself (run with it preloaded): what it emulates, for whom, and what it
// leaves to the real ioctl.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "platform/pseudo_terminal.h"
#include "tests/support/modem_lines_fixture.h"
#include "tests/support/pty_end.h"
#include "tests/support/wait_until.h"

namespace {

// Runs `body` in a child process; its return value is the child's exit status.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

class ModemShim : public testsupport::ModemLinesTest {
protected:
    int Get(int fd) {
        int bits = -1;
        return ioctl(fd, TIOCMGET, &bits) == 0 ? bits : -1;
    }
};

TEST_F(ModemShim, EmulatesTheFourRequestsOnASlave) {
    const int fd = pty.slaveFd();
    int bits = TIOCM_DTR;
    ASSERT_EQ(ioctl(fd, TIOCMBIS, &bits), 0);
    EXPECT_EQ(lines->Bits(), TIOCM_DTR);
    bits = TIOCM_RTS;
    ASSERT_EQ(ioctl(fd, TIOCMBIS, &bits), 0);
    EXPECT_EQ(Get(fd), TIOCM_DTR | TIOCM_RTS);
    bits = TIOCM_DTR;
    ASSERT_EQ(ioctl(fd, TIOCMBIC, &bits), 0);
    EXPECT_EQ(Get(fd), TIOCM_RTS);

    // The far end's lines are the fixture's: a program can neither set nor clear them.
    lines->SetDsr(true);
    bits = TIOCM_DTR;
    ASSERT_EQ(ioctl(fd, TIOCMSET, &bits), 0);
    EXPECT_EQ(Get(fd), TIOCM_DTR | TIOCM_DSR);
    bits = TIOCM_DSR | TIOCM_CTS | TIOCM_RTS;
    ASSERT_EQ(ioctl(fd, TIOCMBIS, &bits), 0);
    EXPECT_EQ(Get(fd), TIOCM_DTR | TIOCM_RTS | TIOCM_DSR);
    bits = TIOCM_DSR;
    ASSERT_EQ(ioctl(fd, TIOCMBIC, &bits), 0);
    EXPECT_EQ(Get(fd), TIOCM_DTR | TIOCM_RTS | TIOCM_DSR);
    EXPECT_EQ(ioctl(fd, TIOCMGET, nullptr), -1);
    EXPECT_EQ(errno, EFAULT);
}

TEST_F(ModemShim, AnotherProcessSeesTheSameLines) {
    lines->SetDsr(true);
    const std::string path = pty.SlavePath();
    // The child opens its own descriptor, reads the DSR set here and raises RTS.
    const int status = InChild([&] {
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
        int bits = 0;
        if (fd < 0 || ioctl(fd, TIOCMGET, &bits) != 0 || (bits & TIOCM_DSR) == 0) {
            return 1;
        }
        bits = TIOCM_RTS;
        return ioctl(fd, TIOCMBIS, &bits) == 0 ? 0 : 2;
    });
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(lines->Rts());
    EXPECT_FALSE(lines->Dtr());
    EXPECT_TRUE(lines->WaitForRts(true));
}

TEST_F(ModemShim, EverythingElseGoesToTheRealIoctl) {
    // Another request on the slave.
    ASSERT_TRUE(pty.Write("abc"));
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        int count = 0;
        return ioctl(pty.slaveFd(), FIONREAD, &count) == 0 && count == 3;
    }));
    // The modem requests on what is no pseudo-terminal slave.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int bits = 0;
    EXPECT_EQ(ioctl(fds[0], TIOCMGET, &bits), -1);
    EXPECT_EQ(errno, ENOTTY);
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(ioctl(pty.masterFd(), TIOCMGET, &bits), -1);
}

TEST_F(ModemShim, WithoutTheStateFolderItPassesEverythingThrough) {
    const int fd = pty.slaveFd();
    const int status = InChild([fd] {
        unsetenv("HALYARD_MODEM_DIR");
        int bits = TIOCM_DTR;
        if (ioctl(fd, TIOCMBIS, &bits) != -1 || errno != ENOTTY) {
            return 1;
        }
        return ioctl(fd, TIOCMGET, &bits) == -1 && errno == ENOTTY ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines->Bits(), 0);
}

TEST_F(ModemShim, FixtureWaitsForAChangeAndResets) {
    const int fd = pty.slaveFd();
    std::thread setter([fd] {
        int bits = TIOCM_DTR;
        ioctl(fd, TIOCMBIS, &bits);
    });
    EXPECT_TRUE(lines->WaitForDtr(true));
    setter.join();
    EXPECT_FALSE(lines->WaitForRts(true, std::chrono::milliseconds(20)));
    lines->Reset();
    EXPECT_EQ(Get(fd), 0);
}

}  // namespace
