#include "platform/serial_port_list.h"

namespace platform {

// Windows names its ports COM1 and up and has no folder to list them from, so the choices are
// the names COM1 to COM39, present or not.
std::vector<std::string> ListSerialPorts() {
    std::vector<std::string> ports;
    for (int n = 1; n <= 39; ++n) {
        ports.push_back("COM" + std::to_string(n));
    }
    return ports;
}

}  // namespace platform
