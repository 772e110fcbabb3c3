#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// This machine's serial devices as paths to open, in this order: /dev/ttyS* with a UART behind
// them, /dev/ttyUSB* and /dev/ttyACM* (each by number), then the stable names under
// /dev/serial/by-id (by name). Only character devices count; a link counts by its target.
std::vector<std::string> ListSerialPorts();

// The same with other folders standing for /dev and /sys/class/tty, for tests.
std::vector<std::string> ListSerialPortsUnder(const std::filesystem::path& devFolder,
                                              const std::filesystem::path& ttyClassFolder);

}  // namespace platform
