#pragma once

namespace test_ports {

// A TCP port that was free on this machine at the moment of the call; 0 when none was found.
int FreePort();

}  // namespace test_ports
