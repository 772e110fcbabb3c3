#pragma once

#include <windows.h>

#include "platform/serial_device.h"

// How line settings become a device control block. Kept apart from the device so the exact
// fields and flags can be checked without a port: wine on a pseudo-terminal reads data bits and
// parity back as 8N1 whatever it was given.
namespace platform {

// The flags every open clears, as one word of the block's flag bits: parity checking, CTS and
// DSR output flow control, DTR control, XON/XOFF in both directions and RTS control. No flow
// control at all, and the program drives DTR and RTS itself.
inline constexpr DWORD kClearedDcbFlags = 0x333E;

// Sets speed, data bits, parity and stop bits, clears the flags above and sets parity checking
// when a parity is used; every other flag stays as the driver reported it. The parity letter is
// upper-cased (E, M, O, S; anything else is none); stop bits of 1.9 or more are two, 1.4 or more
// one and a half, else one. False, with `dcb` untouched, when the data bits are not 5 to 8.
bool ApplyLineSettings(const LineSettings& settings, DCB& dcb);

}  // namespace platform
