#pragma once

#include <cstddef>
#include <string>

#include "platform/tcp_socket.h"

namespace platform {

// Connects to host:port over IPv4 (the first address the resolver gives). The connect runs
// non-blocking and is given at most timeoutMs; the socket returned is blocking again. An
// unopened socket when the name does not resolve, the peer refuses or the time runs out.
TcpSocket ConnectTcp(const std::string& host, int port, int timeoutMs);

// Bounds every later receive on the socket (SO_RCVTIMEO). False when the socket refused it.
bool SetReceiveTimeout(TcpSocket& socket, int timeoutMs);

enum class ReceiveStatus {
    Data,      // `received` bytes arrived
    Closed,    // the peer closed the connection
    TimedOut,  // the receive time-out passed without data; the connection is still usable
    Failed,    // any other error
};

// One receive of up to `size` bytes; an interrupted call is retried.
ReceiveStatus Receive(TcpSocket& socket, char* buffer, std::size_t size, std::size_t& received);

// As Receive, but waits at most timeoutMs for data (0: only takes what is there), whatever the
// socket's own receive time-out.
ReceiveStatus ReceiveWithin(TcpSocket& socket, char* buffer, std::size_t size,
                            std::size_t& received, int timeoutMs);

// Reads and throws away the bytes that are waiting on the socket now; bytes that arrive
// meanwhile are left, so a peer that never stops sending cannot hold the caller. False when the
// connection turned out closed or failed.
bool DiscardWaiting(TcpSocket& socket);

}  // namespace platform
