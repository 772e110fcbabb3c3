// termios2 carries any rate, standard or not; <asm/termbits.h> clashes with <termios.h>, so
// this file includes neither that nor anything that pulls it in.
#include "pty_line_settings.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace capstan_test {

PtyLine ReadPtyLine(int masterFd) {
    PtyLine line;
    termios2 tio{};
    // On the master side these requests read the slave's settings.
    if (ioctl(masterFd, TCGETS2, &tio) != 0) {
        return line;
    }
    line.baud = static_cast<int>(tio.c_ospeed);
    line.twoStopBits = (tio.c_cflag & CSTOPB) != 0;
    line.ok = true;
    return line;
}

}  // namespace capstan_test
