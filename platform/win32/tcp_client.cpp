/*
 * Connects a TCP client with a time-out and reads from it. ConnectTcp resolves the host, connects
 * a non-blocking socket, waits with select, and then makes the socket blocking again. Receive maps
 * recv results to ReceiveStatus. ReceiveWithin waits with select up to a deadline before handing
 * off to Receive. DiscardWaiting drains only the bytes already buffered.
 */
#include "platform/tcp_client.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace platform {
namespace {

// Lets freeaddrinfo run on every return once resolution has succeeded.
struct AddrInfoFree {
    void operator()(addrinfo* info) const { freeaddrinfo(info); }
};

// FIONBIO takes nonzero to mean non-blocking, so the flag is inverted.
bool SetBlocking(SOCKET socket, bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    return ioctlsocket(socket, FIONBIO, &nonBlocking) == 0;
}

// Waits for a connect in progress to finish; true only when it succeeded. Windows reports a
// refused or failed connect in the exception set, not as writable.
bool WaitConnected(SOCKET socket, int timeoutMs) {
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    timeval limit{};
    // Example: 2500 ms gives tv_sec 2 and tv_usec 500000.
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_usec = (timeoutMs % 1000) * 1000;
    // A select result of 0 (time-out) or below (error) fails, as does a socket in the exception
    // set.
    if (select(0, nullptr, &writable, &failed, &limit) <= 0 || FD_ISSET(socket, &failed)) {
        return false;
    }
    // Even a writable socket has its pending error read, and only zero counts as connected.
    int error = 0;
    int length = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) ==
               0 &&
           error == 0;
}

}  // namespace

TcpSocket ConnectTcp(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    // IPv4 only, and only the first resolved address is tried.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* raw = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &raw) != 0 || raw == nullptr) {
        return TcpSocket();
    }
    const std::unique_ptr<addrinfo, AddrInfoFree> result(raw);

    // Wrapped at once, so each early return closes the socket through TcpSocket's destructor.
    TcpSocket socket(static_cast<NativeSocket>(
        ::socket(result->ai_family, result->ai_socktype, result->ai_protocol)));
    const SOCKET native = static_cast<SOCKET>(socket.fd());
    if (!socket.IsOpen() || !SetBlocking(native, false)) {
        return TcpSocket();
    }
    // A connect that finishes at once succeeds; WSAEWOULDBLOCK means it is still in progress and
    // is waited on; any other error fails.
    if (::connect(native, result->ai_addr, static_cast<int>(result->ai_addrlen)) != 0 &&
        (WSAGetLastError() != WSAEWOULDBLOCK || !WaitConnected(native, timeoutMs))) {
        return TcpSocket();
    }
    // Blocking is restored so later sends and receives wait under the receive time-out.
    if (!SetBlocking(native, true)) {
        return TcpSocket();
    }
    return socket;
}

bool SetReceiveTimeout(TcpSocket& socket, int timeoutMs) {
    if (!socket.IsOpen()) {
        return false;
    }
    // Zero or negative becomes 0, which SO_RCVTIMEO treats as no time-out.
    const DWORD value = timeoutMs > 0 ? static_cast<DWORD>(timeoutMs) : 0;
    return setsockopt(static_cast<SOCKET>(socket.fd()), SOL_SOCKET, SO_RCVTIMEO,
                      reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

ReceiveStatus Receive(TcpSocket& socket, char* buffer, std::size_t size, std::size_t& received) {
    received = 0;
    for (;;) {
        const long count = socket.Recv(buffer, size);
        if (count > 0) {
            received = static_cast<std::size_t>(count);
            return ReceiveStatus::Data;
        }
        if (count == 0) {
            return ReceiveStatus::Closed;
        }
        // A negative count from Recv carries its reason in WSAGetLastError; a closed TcpSocket
        // reports WSAENOTSOCK and ends as Failed.
        switch (WSAGetLastError()) {
            case WSAEINTR:
                continue;
            // WSAETIMEDOUT is how an expired SO_RCVTIMEO shows.
            case WSAETIMEDOUT:
            case WSAEWOULDBLOCK:
                return ReceiveStatus::TimedOut;
            default:
                return ReceiveStatus::Failed;
        }
    }
}

ReceiveStatus ReceiveWithin(TcpSocket& socket, char* buffer, std::size_t size,
                            std::size_t& received, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    received = 0;
    if (!socket.IsOpen()) {
        return ReceiveStatus::Failed;
    }
    const SOCKET native = static_cast<SOCKET>(socket.fd());
    // The deadline is fixed once, so an interrupted select does not extend the total wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // A deadline already passed gives 0, so select only polls once before TimedOut is
        // returned.
        const long long wait = std::max<long long>(left.count(), 0);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(native, &readable);
        timeval limit{};
        limit.tv_sec = static_cast<long>(wait / 1000);
        limit.tv_usec = static_cast<long>((wait % 1000) * 1000);
        const int ready = select(0, &readable, nullptr, nullptr, &limit);
        // An interrupted select falls through to the deadline check and loops.
        if (ready == SOCKET_ERROR && WSAGetLastError() != WSAEINTR) {
            return ReceiveStatus::Failed;
        }
        if (ready > 0) {
            // Readable: this receive returns at once, with data, the close or an error.
            return Receive(socket, buffer, size, received);
        }
        if (Clock::now() >= deadline) {
            return ReceiveStatus::TimedOut;
        }
    }
}

bool DiscardWaiting(TcpSocket& socket) {
    if (!socket.IsOpen()) {
        return false;
    }
    const SOCKET native = static_cast<SOCKET>(socket.fd());
    u_long waiting = 0;
    // FIONREAD gives the bytes buffered right now; only that many are read, so this never waits
    // for more.
    if (ioctlsocket(native, FIONREAD, &waiting) != 0) {
        return false;
    }
    char chunk[4096];
    while (waiting > 0) {
        // Example: 10000 waiting are read as 4096, 4096, then 1808.
        const int want = static_cast<int>(std::min<u_long>(sizeof(chunk), waiting));
        const int count = recv(native, chunk, want, 0);
        if (count > 0) {
            waiting -= static_cast<u_long>(count);
        } else if (count == 0) {
            // The peer closed the connection.
            return false;
        } else if (WSAGetLastError() != WSAEINTR) {
            return false;
        }
    }
    // Also true when nothing was waiting.
    return true;
}

}  // namespace platform
