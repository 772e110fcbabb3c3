#include "platform/serial_port_guard.h"

#ifndef _WIN32
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

#ifndef _WIN32
// /dev/tty, /dev/console, /dev/ptmx and /dev/ttyprintk share major 5; the virtual consoles
// /dev/tty0 to /dev/tty63 are major 4 below minor 64 (the serial ports /dev/ttyS* follow).
constexpr unsigned kTtyAuxMajor = 5;
constexpr unsigned kVirtualConsoleMajor = 4;
constexpr unsigned kFirstSerialMinor = 64;

bool IsConsoleDevice(dev_t device) {
    const unsigned maj = major(device);
    return maj == kTtyAuxMajor ||
           (maj == kVirtualConsoleMajor && minor(device) < kFirstSerialMinor);
}

bool IsStandardTerminal(dev_t device) {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat info {};
        if (isatty(fd) && fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) &&
            info.st_rdev == device) {
            return true;
        }
    }
    return false;
}

constexpr const char* kOwnConsole = "refused: the server's own console";
#endif

}  // namespace

std::string PortNameRefusal(std::string_view name) {
    if (!name.empty() && name.front() == '/') {
        return {};
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        if (name.substr(start, end - start) == "..") {
            return "refused: a name without a leading \"/\" may not contain \"..\"";
        }
        start = end + 1;
    }
    return {};
}

#ifndef _WIN32
std::string DevicePathRefusal(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return {};
    }
    if (!S_ISCHR(info.st_mode)) {
        return "refused: not a terminal device";
    }
    if (IsConsoleDevice(info.st_rdev)) {
        return "refused: /dev/tty, the console or a virtual console";
    }
    if (IsStandardTerminal(info.st_rdev)) {
        return kOwnConsole;
    }
    return {};
}

std::string OpenedDeviceRefusal(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || !isatty(fd)) {
        return "refused: not a terminal device";
    }
    // Checked again on the device itself: the path may have changed since it was looked at.
    if (IsConsoleDevice(info.st_rdev)) {
        return "refused: /dev/tty, the console or a virtual console";
    }
    if (IsStandardTerminal(info.st_rdev)) {
        return kOwnConsole;
    }
    // The session a terminal controls; our own session's terminal is our console.
    pid_t session = -1;
    if (ioctl(fd, TIOCGSID, &session) == 0 && session == getsid(0)) {
        return kOwnConsole;
    }
    return {};
}
#endif

}  // namespace platform
