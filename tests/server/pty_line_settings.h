#pragma once

namespace capstan_test {

// The speed and stop-bit flag that the program under test set on a pseudo-terminal, read
// through its master side. (A pseudo-terminal forces 8 data bits and no parity, so those two
// cannot be read back.)
struct PtyLine {
    int baud = 0;
    bool twoStopBits = false;
    bool ok = false;
};
PtyLine ReadPtyLine(int masterFd);

}  // namespace capstan_test
