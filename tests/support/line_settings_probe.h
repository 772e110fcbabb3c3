#pragma once

// Reads a tty's settings back the way the kernel holds them (termios2), rates outside the
// termios table included. Its source includes <asm/termbits.h>, which clashes with
// <termios.h>, so this header includes neither.
namespace testsupport {

struct KernelLineSettings {
    bool ok = false;
    bool other = false;  // the rate is set as BOTHER, not as a table constant
    unsigned inputBaud = 0;
    unsigned outputBaud = 0;
    bool twoStopBits = false;
};

// On a pseudo-terminal's master side this reads the slave's settings. (A pseudo-terminal
// forces 8 data bits and no parity, so those two cannot be read back there.)
KernelLineSettings ReadKernelLineSettings(int fd);

}  // namespace testsupport
