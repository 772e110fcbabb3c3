#pragma once

#include <string>
#include <string_view>

namespace platform {

// What may be opened as a serial port. Any client of the server names its ports, so a name
// must not reach the server's own console or wander out of the device folder. Each check gives
// the reason for a refusal, or an empty text when the port may be used.

// Every platform: a name without a leading "/" (looked up under /dev/, or a COM name on
// Windows) may not hold a ".." component ("pts/../tty", "..\\x").
std::string PortNameRefusal(std::string_view name);

#ifndef _WIN32
// Before the open, from what the path names: it must be a character device other than
// /dev/tty, /dev/console (and the rest of major 5) or a virtual console (/dev/ttyN) and other
// than the terminal of the server's standard input, output or error. A path that does not
// exist passes, so the open itself can say why it fails.
std::string DevicePathRefusal(const std::string& path);

// After the open, before the device is touched: it must be a terminal and not the server's
// controlling terminal.
std::string OpenedDeviceRefusal(int fd);
#endif

}  // namespace platform
