/*
 * Asks the kernel for the descriptor's settings through TCGETS2 and copies out both rates and the
 * stop bits; when that ioctl fails, ok stays false.
 */
#include "tests/support/line_settings_probe.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace testsupport {

KernelLineSettings ReadKernelLineSettings(int fd) {
    KernelLineSettings result;
    termios2 tio{};
    if (ioctl(fd, TCGETS2, &tio) != 0) {
        return result;
    }
    result.ok = true;
    result.other = (tio.c_cflag & CBAUD) == BOTHER;
    result.inputBaud = tio.c_ispeed;
    result.outputBaud = tio.c_ospeed;
    result.twoStopBits = (tio.c_cflag & CSTOPB) != 0;
    return result;
}

}  // namespace testsupport
