// The main of the Windows test programs: Winsock runs for the whole run, as it does for the
// programs' own mains, so the suites shared with Linux reach sockets as they do there.
#include <gtest/gtest.h>

#include "platform/socket_runtime.h"

int main(int argc, char** argv) {
    const platform::SocketRuntime sockets;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
