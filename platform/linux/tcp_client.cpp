/*
 * Client-side TCP helpers on top of TcpSocket. ConnectTcp resolves an IPv4 host and connects
 * within a time limit, and returns a connected socket in blocking mode. Receive waits through the
 * socket's SO_RCVTIMEO (see SetReceiveTimeout), while ReceiveWithin keeps a poll deadline of its
 * own. Both map recv results the same way: bytes are Data, zero is Closed, EAGAIN or EWOULDBLOCK
 * is TimedOut, and any other error is Failed. DiscardWaiting drains what is already queued.
 */
#include "platform/tcp_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

namespace platform {
namespace {

// Deleter so that the getaddrinfo list is freed on every return path of ConnectTcp.
struct AddrInfoFree {
    void operator()(addrinfo* info) const { freeaddrinfo(info); }
};

// Changes only O_NONBLOCK and keeps the descriptor's other status flags; false when either fcntl
// call fails.
bool SetBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Waits for a connect in progress to finish; true only when it succeeded.
bool WaitConnected(int fd, int timeoutMs) {
    pollfd entry{fd, POLLOUT, 0};
    int ready;
    do {
        ready = poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // Zero is the timeout running out and a negative result is a poll failure; neither counts as
    // connected.
    if (ready <= 0) {
        return false;
    }
    // A refused or failed connect also reports the socket writable; the error is in SO_ERROR.
    int error = 0;
    socklen_t length = sizeof(error);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        return false;
    }
    return error == 0;
}

}  // namespace

// Only the first address from getaddrinfo is tried. On any failure an empty TcpSocket is returned,
// and the half-made socket is closed by its destructor.
TcpSocket ConnectTcp(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* raw = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &raw) != 0 || raw == nullptr) {
        return TcpSocket();
    }
    std::unique_ptr<addrinfo, AddrInfoFree> result(raw);

    TcpSocket socket(
        ::socket(result->ai_family, result->ai_socktype | SOCK_CLOEXEC, result->ai_protocol));
    if (!socket.IsOpen() || !SetBlocking(socket.fd(), false)) {
        return TcpSocket();
    }
    int started;
    do {
        started = ::connect(socket.fd(), result->ai_addr, result->ai_addrlen);
    } while (started != 0 && errno == EINTR);
    // A zero result means the connect finished at once, and the wait is skipped; EINPROGRESS is
    // the normal non-blocking start.
    if (started != 0 && errno != EINPROGRESS) {
        return TcpSocket();
    }
    if (started != 0 && !WaitConnected(socket.fd(), timeoutMs)) {
        return TcpSocket();
    }
    // Back to blocking, so that Send and the SO_RCVTIMEO wait work as on any blocking socket.
    if (!SetBlocking(socket.fd(), true)) {
        return TcpSocket();
    }
    return socket;
}

// Example: 2500 ms gives tv_sec 2 and tv_usec 500000. Zero clears the timeout, so later receives
// block without limit.
bool SetReceiveTimeout(TcpSocket& socket, int timeoutMs) {
    if (!socket.IsOpen()) {
        return false;
    }
    timeval value{};
    value.tv_sec = timeoutMs / 1000;
    value.tv_usec = static_cast<suseconds_t>(timeoutMs % 1000) * 1000;
    return setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &value, sizeof(value)) == 0;
}

// Without a receive timeout set, this blocks until data arrives or the peer closes. On a closed
// TcpSocket, Recv fails with EBADF, which gives Failed.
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
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return ReceiveStatus::TimedOut;
        }
        return ReceiveStatus::Failed;
    }
}

ReceiveStatus ReceiveWithin(TcpSocket& socket, char* buffer, std::size_t size,
                            std::size_t& received, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    received = 0;
    if (!socket.IsOpen()) {
        return ReceiveStatus::Failed;
    }
    // The deadline is fixed once, so waits repeated after EINTR or spurious readiness share one
    // total budget.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{socket.fd(), POLLIN, 0};
        // The remaining time is clamped at zero, so a timeoutMs of 0 still makes one poll that
        // does not wait before TimedOut.
        const int ready = poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno != EINTR) {
            return ReceiveStatus::Failed;
        }
        if (ready > 0) {
            // Never blocks: readiness can be spurious, and then the wait goes on.
            const ssize_t count = recv(socket.fd(), buffer, size, MSG_DONTWAIT);
            if (count > 0) {
                received = static_cast<std::size_t>(count);
                return ReceiveStatus::Data;
            }
            if (count == 0) {
                return ReceiveStatus::Closed;
            }
            if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
                return ReceiveStatus::Failed;
            }
        }
        if (Clock::now() >= deadline) {
            return ReceiveStatus::TimedOut;
        }
    }
}

// Drops only the bytes queued when FIONREAD was read, and later arrivals stay. Example: 5000
// waiting bytes are read as 4096, then 904. True once drained or when the queue runs dry early;
// false on peer close or a failed ioctl or recv.
bool DiscardWaiting(TcpSocket& socket) {
    if (!socket.IsOpen()) {
        return false;
    }
    int waiting = 0;
    if (ioctl(socket.fd(), FIONREAD, &waiting) != 0) {
        return false;
    }
    char chunk[4096];
    while (waiting > 0) {
        const std::size_t want = std::min(sizeof(chunk), static_cast<std::size_t>(waiting));
        const ssize_t count = recv(socket.fd(), chunk, want, MSG_DONTWAIT);
        if (count > 0) {
            waiting -= static_cast<int>(count);
        } else if (count == 0) {
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
