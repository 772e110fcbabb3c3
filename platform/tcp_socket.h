#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// One connected TCP socket. Move-only; closed on destruction.
class TcpSocket {
public:
    TcpSocket() = default;
    explicit TcpSocket(int fd) : fd_(fd) {}
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // One send of all bytes; a peer that has gone never raises SIGPIPE. True when all went.
    bool Send(std::string_view bytes);
    // One recv: the count received, 0 when the peer closed, -1 on error (errno kept).
    long Recv(char* buffer, std::size_t size);
    // Wakes a thread blocked in Recv on this socket (it then sees 0).
    void ShutdownBoth();
    void Close();

private:
    int fd_ = -1;
};

// A listening IPv4 TCP socket on INADDR_ANY with SO_REUSEADDR.
class TcpListener {
public:
    // Creates, binds and listens. On failure `stage` names the call that failed ("socket",
    // "bind" or "listen") and `error` holds its errno.
    static std::optional<TcpListener> Listen(std::uint16_t port, int backlog, std::string& stage,
                                             int& error);

    // Waits up to timeoutMs for a connection; an invalid socket when none came.
    TcpSocket Accept(int timeoutMs);
    // The bound port (useful after listening on port 0); 0 when closed.
    std::uint16_t Port() const;
    void Close() { socket_.Close(); }

private:
    explicit TcpListener(TcpSocket socket) : socket_(std::move(socket)) {}
    TcpSocket socket_;
};

}  // namespace platform
