#include "platform/serial_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

#include "platform/fd_io.h"
#include "platform/modem_lines.h"
#include "platform/serial_custom_baud.h"
#include "platform/serial_termios.h"

namespace platform {
namespace {

// Placeholder speed for the termios pass when the real rate goes in through termios2 after.
constexpr speed_t kPlaceholderSpeed = B38400;

bool Configure(int fd, const LineSettings& settings) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0 || !ApplyLineSettings(settings, tio)) {
        return false;
    }
    speed_t speed = kPlaceholderSpeed;
    const bool standard = StandardSpeed(settings.baud, speed);
    if (cfsetspeed(&tio, speed) != 0 || tcsetattr(fd, TCSANOW, &tio) != 0) {
        return false;
    }
    return standard || SetCustomBaud(fd, settings.baud);
}

}  // namespace

std::string SerialDevicePath(std::string_view name) {
    if (!name.empty() && name.front() == '/') {
        return std::string(name);
    }
    return "/dev/" + std::string(name);
}

SerialDevice::~SerialDevice() {
    Close();
}

SerialDevice::SerialDevice(SerialDevice&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SerialDevice& SerialDevice::operator=(SerialDevice&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool SerialDevice::Open(std::string_view name, const LineSettings& settings) {
    Close();
    if (settings.bytesize < 5 || settings.bytesize > 8) {
        return false;
    }
    const std::string path = SerialDevicePath(name);
    // O_NONBLOCK keeps open from waiting for carrier; it stays set and every read and write
    // waits in poll() instead.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // TIOCEXCL alone does not stop root; the advisory lock stops every other SerialDevice.
    // Taken before anything touches the lines, so a port in use is left as its owner set it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    (void)ioctl(fd, TIOCEXCL);
    // The kernel raises DTR and RTS on open; a keying line must drop them before anything else.
    SetModemLine(fd, TIOCM_DTR, false);
    SetModemLine(fd, TIOCM_RTS, false);
    if (!Configure(fd, settings)) {
        (void)ioctl(fd, TIOCNXCL);
        close(fd);
        return false;
    }
    (void)tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    return true;
}

void SerialDevice::Close() {
    if (fd_ < 0) {
        return;
    }
    SetModemLine(fd_, TIOCM_DTR, false);
    SetModemLine(fd_, TIOCM_RTS, false);
    // Exclusive mode outlives this descriptor when someone else keeps the tty open.
    (void)ioctl(fd_, TIOCNXCL);
    close(fd_);
    fd_ = -1;
}

bool SerialDevice::ReadByte(char& out, int timeoutMs) {
    if (fd_ < 0) {
        return false;
    }
    return detail::ReadOneByte(fd_, out, timeoutMs);
}

bool SerialDevice::Write(std::string_view bytes) {
    if (fd_ < 0) {
        return false;
    }
    return detail::WriteAllBytes(fd_, bytes);
}

int SerialDevice::BytesQueued() const {
    if (fd_ < 0) {
        return 0;
    }
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

void SerialDevice::SetDtr(bool on) {
    if (fd_ >= 0) {
        SetModemLine(fd_, TIOCM_DTR, on);
    }
}

void SerialDevice::SetRts(bool on) {
    if (fd_ >= 0) {
        SetModemLine(fd_, TIOCM_RTS, on);
    }
}

bool SerialDevice::Dsr() const {
    return fd_ >= 0 && GetModemLine(fd_, TIOCM_DSR);
}

}  // namespace platform
