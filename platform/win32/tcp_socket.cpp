#include "platform/tcp_socket.h"

#include <winsock2.h>
// After winsock2.h, which it needs.
#include <mstcpip.h>
#include <ws2tcpip.h>

#include <climits>
#include <utility>

namespace platform {
namespace {

SOCKET Native(NativeSocket socket) {
    return static_cast<SOCKET>(socket);
}

// ws2ipdef.h's TCP_MAXRT (seconds of retransmission before the connection is dropped), which
// mingw-w64's headers lack.
constexpr int kTcpMaxRetransmitTime = 5;

// One send or recv takes an int count.
int ChunkSize(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

}  // namespace

static_assert(sizeof(NativeSocket) == sizeof(SOCKET) && kNoSocket == INVALID_SOCKET);

TcpSocket::~TcpSocket() {
    Close();
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept : fd_(std::exchange(other.fd_, kNoSocket)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, kNoSocket);
    }
    return *this;
}

bool TcpSocket::Send(std::string_view bytes) {
    if (!IsOpen()) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int n = send(Native(fd_), bytes.data() + done, ChunkSize(bytes.size() - done), 0);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

long TcpSocket::Recv(char* buffer, std::size_t size) {
    if (!IsOpen()) {
        WSASetLastError(WSAENOTSOCK);
        return -1;
    }
    return recv(Native(fd_), buffer, ChunkSize(size), 0);
}

bool TcpSocket::DetectVanishedPeer(int* error) {
    // The probe count is the system's own, 10 since Vista; SIO_KEEPALIVE_VALS cannot set it.
    tcp_keepalive values{};
    values.onoff = 1;
    values.keepalivetime = kDeadPeerIdleSeconds * 1000;
    values.keepaliveinterval = kDeadPeerProbeIntervalSeconds * 1000;
    DWORD returned = 0;
    const DWORD limit = kDeadPeerLimitSeconds;
    const bool set =
        WSAIoctl(Native(fd_), SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned,
                 nullptr, nullptr) == 0 &&
        (setsockopt(Native(fd_), IPPROTO_TCP, kTcpMaxRetransmitTime,
                    reinterpret_cast<const char*>(&limit), sizeof limit) == 0 ||
         // Windows has it since Vista; wine has not, and keeps the probes of an idle peer alone.
         WSAGetLastError() == WSAENOPROTOOPT);
    if (!set && error != nullptr) {
        *error = WSAGetLastError();
    }
    return set;
}

void TcpSocket::ShutdownBoth() {
    if (IsOpen()) {
        shutdown(Native(fd_), SD_BOTH);
        // Winsock does not promise that a shutdown wakes a receive already waiting on the
        // socket (wine's does not); cancelling the socket's I/O does, and the receive fails.
        CancelIoEx(reinterpret_cast<HANDLE>(Native(fd_)), nullptr);
    }
}

void TcpSocket::Close() {
    if (IsOpen()) {
        closesocket(Native(fd_));
        fd_ = kNoSocket;
    }
}

std::optional<TcpListener> TcpListener::Listen(std::uint16_t port, int backlog, std::string& stage,
                                               int& error, ListenOn on) {
    TcpSocket socket(static_cast<NativeSocket>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!socket.IsOpen()) {
        stage = "socket";
        error = WSAGetLastError();
        return std::nullopt;
    }
    const BOOL one = TRUE;
    (void)setsockopt(Native(socket.fd()), SOL_SOCKET, SO_REUSEADDR,
                     reinterpret_cast<const char*>(&one), sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(on == ListenOn::Loopback ? INADDR_LOOPBACK : INADDR_ANY);
    address.sin_port = htons(port);
    if (bind(Native(socket.fd()), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
        0) {
        stage = "bind";
        error = WSAGetLastError();
        return std::nullopt;
    }
    if (listen(Native(socket.fd()), backlog < 0 ? SOMAXCONN : backlog) != 0) {
        stage = "listen";
        error = WSAGetLastError();
        return std::nullopt;
    }
    return TcpListener(std::move(socket));
}

TcpSocket TcpListener::Accept(int timeoutMs, int* error) {
    if (error != nullptr) {
        *error = 0;
    }
    if (!socket_.IsOpen()) {
        return TcpSocket();
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(Native(socket_.fd()), &readable);
    timeval wait{};
    wait.tv_sec = timeoutMs / 1000;
    wait.tv_usec = (timeoutMs % 1000) * 1000;
    // The first argument is ignored by Winsock.
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) {
        return TcpSocket();
    }
    const SOCKET accepted = accept(Native(socket_.fd()), nullptr, nullptr);
    if (accepted == INVALID_SOCKET && error != nullptr) {
        const int code = WSAGetLastError();
        // Failures of the one connection (it went before it was taken) pass by themselves.
        if (code != WSAEINTR && code != WSAEWOULDBLOCK && code != WSAECONNRESET &&
            code != WSAECONNABORTED) {
            *error = code;
        }
    }
    return TcpSocket(static_cast<NativeSocket>(accepted));
}

std::uint16_t TcpListener::Port() const {
    sockaddr_in address{};
    int length = sizeof address;
    if (!socket_.IsOpen() ||
        getsockname(Native(socket_.fd()), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

}  // namespace platform
