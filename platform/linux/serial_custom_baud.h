#pragma once

// Rates outside the termios table, through termios2 and BOTHER. Its source includes
// <asm/termbits.h>, which redefines struct termios, so this header and that file stay free of
// <termios.h>.
namespace platform {

// Sets both directions of an open tty to `baud` exactly; false when the driver refuses.
bool SetCustomBaud(int fd, int baud);

}  // namespace platform
