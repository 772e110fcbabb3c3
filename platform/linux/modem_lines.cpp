#include "platform/linux/modem_lines.h"

#include <sys/ioctl.h>

namespace platform {

// These go through the exported ioctl symbol on purpose: the test shim interposes exactly that
// symbol (glibc's own termios calls bypass it).
void SetModemLine(int fd, int tiocmBit, bool on) {
    int bits = tiocmBit;
    (void)ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

bool GetModemLine(int fd, int tiocmBit) {
    int bits = 0;
    if (ioctl(fd, TIOCMGET, &bits) != 0) {
        return false;
    }
    return (bits & tiocmBit) != 0;
}

}  // namespace platform
