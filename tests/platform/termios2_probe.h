#pragma once

// Reads a tty's rates the way the kernel holds them (termios2), including rates outside the
// termios table. Its source includes <asm/termbits.h>, so this header stays free of
// <termios.h>.
namespace testprobe {

struct KernelSpeed {
    bool ok = false;
    bool other = false;  // the rate is set as BOTHER, not as a table constant
    unsigned inputBaud = 0;
    unsigned outputBaud = 0;
};

KernelSpeed ReadKernelSpeed(int fd);

}  // namespace testprobe
