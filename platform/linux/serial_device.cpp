#include "platform/serial_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/linux/fd_io.h"
#include "platform/linux/modem_lines.h"
#include "platform/linux/serial_custom_baud.h"
#include "platform/serial_port_guard.h"
#include "platform/serial_termios.h"
#include "platform/system_error.h"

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

// The reason an open failed, in the words a user needs.
std::string OpenErrorText(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return "no such device";
        case EACCES:
        case EPERM:
            return "permission denied (is the user in the dialout group?)";
        case EBUSY:
        case EWOULDBLOCK:
            return "busy: another program has the port open";
        default:
            return SystemErrorText(error);
    }
}

bool Fail(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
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

SerialDevice::SerialDevice(SerialDevice&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lost_(std::exchange(other.lost_, false)) {}

SerialDevice& SerialDevice::operator=(SerialDevice&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        lost_ = std::exchange(other.lost_, false);
    }
    return *this;
}

bool SerialDevice::Open(std::string_view name, const LineSettings& settings, std::string* why) {
    Close();
    if (settings.bytesize < 5 || settings.bytesize > 8) {
        return Fail(why, "data bits must be 5 to 8");
    }
    if (std::string refusal = PortNameRefusal(name); !refusal.empty()) {
        return Fail(why, std::move(refusal));
    }
    const std::string path = SerialDevicePath(name);
    // Looked at before the open, so nothing that may not be a port (the console, a file, some
    // other device) is ever opened.
    if (std::string refusal = DevicePathRefusal(path); !refusal.empty()) {
        return Fail(why, std::move(refusal));
    }
    // O_NONBLOCK keeps open from waiting for carrier; it stays set and every read and write
    // waits in poll() instead.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fail(why, OpenErrorText(errno));
    }
    if (std::string refusal = OpenedDeviceRefusal(fd); !refusal.empty()) {
        close(fd);
        return Fail(why, std::move(refusal));
    }
    // TIOCEXCL alone does not stop root; the advisory lock stops every other SerialDevice.
    // Taken before anything touches the lines, so a port in use is left as its owner set it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return Fail(why, OpenErrorText(error));
    }
    (void)ioctl(fd, TIOCEXCL);
    // The kernel raises DTR and RTS on open; a keying line must drop them before anything else.
    SetModemLine(fd, TIOCM_DTR, false);
    SetModemLine(fd, TIOCM_RTS, false);
    if (!Configure(fd, settings)) {
        (void)ioctl(fd, TIOCNXCL);
        close(fd);
        return Fail(why, "the device refused the line settings");
    }
    (void)tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    return true;
}

void SerialDevice::Close() {
    lost_ = false;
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
    const detail::IoStatus status = detail::ReadOneByte(fd_, out, timeoutMs);
    if (status == detail::IoStatus::Gone) {
        lost_ = true;
    }
    return status == detail::IoStatus::Done;
}

bool SerialDevice::Write(std::string_view bytes, int stallMs) {
    if (fd_ < 0) {
        return false;
    }
    const detail::IoStatus status = detail::WriteAllBytes(fd_, bytes, stallMs);
    if (status == detail::IoStatus::Gone) {
        lost_ = true;
    }
    return status == detail::IoStatus::Done;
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
