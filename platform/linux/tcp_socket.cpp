/*
 * Each TcpSocket owns one socket descriptor, with -1 meaning closed. Moves hand the descriptor
 * over and leave the source at -1, and the destructor closes it. Send and Recv wrap the system
 * calls with EINTR retries. DetectVanishedPeer turns on keepalive and a user timeout so that a
 * silent peer ends the connection. TcpListener opens an IPv4 listening socket and takes one
 * connection per Accept call, with a bounded wait.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

TcpSocket::~TcpSocket() {
    Close();
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // A self-move is skipped, since Close would otherwise shut the descriptor that is being kept.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool TcpSocket::Send(std::string_view bytes) {
    if (fd_ < 0) {
        return false;
    }
    std::size_t done = 0;
    // Loops because send may take only part of the bytes. A zero return, or any error other than
    // EINTR, gives false, possibly with part of the bytes already sent.
    while (done < bytes.size()) {
        // MSG_NOSIGNAL: a client that has gone must cost us a false, not the process.
        const ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

long TcpSocket::Recv(char* buffer, std::size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t n = recv(fd_, buffer, size, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Returns recv's count unchanged: 0 at the peer's orderly close, -1 with errno set on
        // failure.
        return static_cast<long>(n);
    }
}

bool TcpSocket::DetectVanishedPeer(int* error) {
    // TCP_USER_TIMEOUT bounds unacknowledged data, and with keepalive on it also decides when
    // unanswered probes end the connection (the count then no longer does).
    const struct {
        int level;
        int name;
        int value;
    } options[] = {
        {SOL_SOCKET, SO_KEEPALIVE, 1},
        {IPPROTO_TCP, TCP_KEEPIDLE, kDeadPeerIdleSeconds},
        {IPPROTO_TCP, TCP_KEEPINTVL, kDeadPeerProbeIntervalSeconds},
        {IPPROTO_TCP, TCP_KEEPCNT, kDeadPeerProbes},
        {IPPROTO_TCP, TCP_USER_TIMEOUT, kDeadPeerLimitSeconds * 1000},
    };
    // Options are set in table order, and the first failure stops the loop with the earlier ones
    // still applied. TCP_USER_TIMEOUT takes milliseconds, hence the times 1000.
    for (const auto& option : options) {
        if (setsockopt(fd_, option.level, option.name, &option.value, sizeof option.value) != 0) {
            if (error != nullptr) {
                *error = errno;
            }
            return false;
        }
    }
    return true;
}

void TcpSocket::ShutdownBoth() {
    if (fd_ >= 0) {
        // Ends both directions but keeps the descriptor, so Close is still needed to release it.
        shutdown(fd_, SHUT_RDWR);
    }
}

void TcpSocket::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

// On failure, `stage` names the call that failed (socket, bind or listen) and `error` holds its
// errno. The partly made socket is closed as it goes out of scope.
std::optional<TcpListener> TcpListener::Listen(std::uint16_t port, int backlog, std::string& stage,
                                               int& error, ListenOn on) {
    TcpSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        stage = "socket";
        error = errno;
        return std::nullopt;
    }
    const int one = 1;
    (void)setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(on == ListenOn::Loopback ? INADDR_LOOPBACK : INADDR_ANY);
    // Port 0 lets the system choose, and Port() reads the chosen port back.
    address.sin_port = htons(port);
    if (bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        stage = "bind";
        error = errno;
        return std::nullopt;
    }
    // A negative backlog asks for the system maximum.
    if (listen(socket.fd(), backlog < 0 ? SOMAXCONN : backlog) != 0) {
        stage = "listen";
        error = errno;
        return std::nullopt;
    }
    return TcpListener(std::move(socket));
}

namespace {

// Failures that concern only the one connection (it went away before it was taken), or that
// accept(2) says to treat as "try again".
bool PassingAcceptError(int error) {
    switch (error) {
        case EINTR:
        case EAGAIN:
        case ECONNABORTED:
        case EPROTO:
        case ENETDOWN:
        case ENOPROTOOPT:
        case EHOSTDOWN:
        case ENONET:
        case EHOSTUNREACH:
        case EOPNOTSUPP:
        case ENETUNREACH:
            return true;
        default:
            return false;
    }
}

}  // namespace

TcpSocket TcpListener::Accept(int timeoutMs, int* error) {
    if (error != nullptr) {
        *error = 0;
    }
    if (!socket_.IsOpen()) {
        return TcpSocket();
    }
    pollfd p{socket_.fd(), POLLIN, 0};
    // A timeout, a poll failure or readiness without POLLIN returns a closed socket, with *error
    // left at 0.
    if (poll(&p, 1, timeoutMs) <= 0 || (p.revents & POLLIN) == 0) {
        return TcpSocket();
    }
    const int fd = accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    // Passing errors leave *error at 0, so a caller can treat them like a timeout. A failed
    // accept4 yields a TcpSocket holding -1.
    if (fd < 0 && error != nullptr && !PassingAcceptError(errno)) {
        *error = errno;
    }
    return TcpSocket(fd);
}

std::uint16_t TcpListener::Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (!socket_.IsOpen() ||
        getsockname(socket_.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // 0 when the listener is closed or getsockname fails.
        return 0;
    }
    return ntohs(address.sin_port);
}

}  // namespace platform
