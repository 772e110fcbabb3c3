/*
 * Starts Winsock 2.2 for the object's lifetime; cleanup runs only if the start succeeded.
 */
#include "platform/socket_runtime.h"

#include <winsock2.h>

namespace platform {

SocketRuntime::SocketRuntime() {
    WSADATA data{};
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

SocketRuntime::~SocketRuntime() {
    if (started_) {
        WSACleanup();
    }
}

}  // namespace platform
