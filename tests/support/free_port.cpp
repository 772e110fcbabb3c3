#include "tests/support/free_port.h"

#include <string>

#include "platform/tcp_socket.h"

namespace testsupport {

int FreePort() {
    std::string stage;
    int error = 0;
    // Port 0: the kernel picks one; closing the listener frees it again. Loopback only: tests
    // never open a port to the network, not even for a moment.
    auto listener = platform::TcpListener::Listen(0, 1, stage, error, platform::ListenOn::Loopback);
    return listener ? listener->Port() : 0;
}

}  // namespace testsupport
