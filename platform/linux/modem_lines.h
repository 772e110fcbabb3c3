#pragma once

namespace platform {

// The modem-line ioctls in one place. Pseudo-terminals refuse them (ENOTTY); the tests preload
// a small library that answers these calls for pseudo-terminals instead.
void SetModemLine(int fd, int tiocmBit, bool on);
bool GetModemLine(int fd, int tiocmBit);

}  // namespace platform
