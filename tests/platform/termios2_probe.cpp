/*
 * Reads a tty's rates with `TCGETS2`. It sets `ok` only if the ioctl succeeds and marks rates set
 * through `BOTHER` rather than a table constant.
 */
#include "tests/platform/termios2_probe.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace testprobe {

KernelSpeed ReadKernelSpeed(int fd) {
    KernelSpeed result;
    termios2 tio{};
    if (ioctl(fd, TCGETS2, &tio) != 0) {
        return result;
    }
    result.ok = true;
    result.other = (tio.c_cflag & CBAUD) == BOTHER;
    result.inputBaud = tio.c_ispeed;
    result.outputBaud = tio.c_ospeed;
    return result;
}

}  // namespace testprobe
