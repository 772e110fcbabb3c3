/*
 * Opens a pseudo-terminal pair and keeps both ends, plus the slave's device path for another
 * program to open. Open closes any earlier pair, makes both ends raw, non-blocking and
 * close-on-exec, and keeps them only when every step worked. ReadByte and Write then use the
 * master, while SlaveBytesQueued counts what waits unread on the slave. Close, the destructor and
 * both moves keep each descriptor either open or -1.
 */
#include "platform/pseudo_terminal.h"

#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

#include "platform/linux/fd_io.h"

namespace platform {
namespace {

bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    // cfmakeraw sets neither flag: CLOCAL ignores modem lines, and CREAD lets the side receive at
    // all.
    tio.c_cflag |= CLOCAL | CREAD;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace

PseudoTerminal::~PseudoTerminal() {
    Close();
}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slave_(std::exchange(other.slave_, -1)),
      slavePath_(std::move(other.slavePath_)) {
    // A moved-from string is only left valid, so clearing it makes the source show no path.
    other.slavePath_.clear();
}

PseudoTerminal& PseudoTerminal::operator=(PseudoTerminal&& other) noexcept {
    // Without this check, Close would shut the descriptors about to be taken over.
    if (this != &other) {
        Close();
        master_ = std::exchange(other.master_, -1);
        slave_ = std::exchange(other.slave_, -1);
        slavePath_ = std::move(other.slavePath_);
        other.slavePath_.clear();
    }
    return *this;
}

bool PseudoTerminal::Open() {
    Close();
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return false;
    }
    char name[128] = {};
    // Raw on both sides: the slave's line discipline must not echo, and the master must pass
    // bytes through untouched.
    if (ptsname_r(master, name, sizeof name) != 0 || !MakeRaw(slave) || !MakeRaw(master) ||
        !detail::MakeNonBlockingCloexec(master) || !detail::MakeNonBlockingCloexec(slave)) {
        // On failure the members stay -1 from the Close above, so nothing is half kept.
        close(master);
        close(slave);
        return false;
    }
    master_ = master;
    slave_ = slave;
    slavePath_ = name;
    return true;
}

bool PseudoTerminal::ReadByte(char& out, int timeoutMs) {
    if (master_ < 0) {
        return false;
    }
    return detail::ReadOneByte(master_, out, timeoutMs) == detail::IoStatus::Done;
}

bool PseudoTerminal::Write(std::string_view bytes) {
    if (master_ < 0) {
        return false;
    }
    return detail::WriteAllBytes(master_, bytes) == detail::IoStatus::Done;
}

int PseudoTerminal::SlaveBytesQueued() const {
    int count = 0;
    // Returns -1 when there is no slave or the ioctl fails, so callers can tell that from an empty
    // queue of 0.
    return slave_ >= 0 && ioctl(slave_, FIONREAD, &count) == 0 ? count : -1;
}

void PseudoTerminal::Close() {
    if (master_ >= 0) {
        close(master_);
        master_ = -1;
    }
    if (slave_ >= 0) {
        close(slave_);
        slave_ = -1;
    }
    slavePath_.clear();
}

}  // namespace platform
