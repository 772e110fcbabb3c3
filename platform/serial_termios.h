#pragma once

#include <termios.h>

#include "platform/serial_device.h"

// How line settings become a termios record. Kept apart from the device so the exact flags can
// be checked without hardware: a pseudo-terminal forces CS8 and clears PARENB on whatever it is
// given, so those two cannot be read back from one.
namespace platform {

// Turns `tio` into raw mode for the given settings: no echo, no line editing, no translation,
// no hardware or software flow control, receiver on, modem-status lines ignored, DTR and RTS
// dropped on the last close (HUPCL). The speed is
// not touched (see StandardSpeed), except that a separate input rate is cleared, so input
// follows output. False when the data bits are not 5 to 8.
bool ApplyLineSettings(const LineSettings& settings, termios& tio);

// The termios speed constant of a standard rate; false for a rate that needs BOTHER.
bool StandardSpeed(int baud, speed_t& speed);

}  // namespace platform
