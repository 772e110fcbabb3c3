#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The system's socket: a descriptor, or on Windows a SOCKET.
#ifdef _WIN32
using NativeSocket = std::uintptr_t;
inline constexpr NativeSocket kNoSocket = ~NativeSocket{0};  // INVALID_SOCKET
#else
using NativeSocket = int;
inline constexpr NativeSocket kNoSocket = -1;
#endif

// How a connection whose peer vanished without a word (its network gone: no FIN, no RST) is
// found. After kDeadPeerIdleSeconds without a byte from the peer the system probes it every
// kDeadPeerProbeIntervalSeconds and gives up after kDeadPeerProbes unanswered probes (Windows'
// fixed count). Probes wait while sent data is unacknowledged, so data the peer has not
// acknowledged for kDeadPeerLimitSeconds ends the connection too (TCP_USER_TIMEOUT, TCP_MAXRT).
// A live peer's system answers probes and acknowledges data however quiet its program is.
inline constexpr int kDeadPeerIdleSeconds = 10;
inline constexpr int kDeadPeerProbeIntervalSeconds = 1;
inline constexpr int kDeadPeerProbes = 10;
inline constexpr int kDeadPeerLimitSeconds =
    kDeadPeerIdleSeconds + kDeadPeerProbes * kDeadPeerProbeIntervalSeconds;

// One connected TCP socket. Move-only; closed on destruction.
class TcpSocket {
public:
    TcpSocket() = default;
    explicit TcpSocket(NativeSocket fd) : fd_(fd) {}
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

#ifdef _WIN32
    bool IsOpen() const {
        return fd_ != kNoSocket;
    }
#else
    bool IsOpen() const {
        return fd_ >= 0;
    }
#endif
    NativeSocket fd() const {
        return fd_;
    }

    // One send of all bytes; a peer that has gone never raises SIGPIPE. True when all went.
    bool Send(std::string_view bytes);
    // One recv: the count received, 0 when the peer closed, -1 on error (errno kept; on
    // Windows WSAGetLastError).
    long Recv(char* buffer, std::size_t size);
    // Probes the peer as described at kDeadPeerIdleSeconds, so a Recv on a connection whose
    // peer has vanished fails about kDeadPeerLimitSeconds after the peer was last heard. False
    // when an option could not be set, with `error` (errno; on Windows WSAGetLastError) given.
    bool DetectVanishedPeer(int* error = nullptr);
    // Wakes a thread blocked in Recv on this socket (it then sees 0).
    void ShutdownBoth();
    void Close();

private:
    NativeSocket fd_ = kNoSocket;
};

// Where a listener takes connections from: every interface (INADDR_ANY), or only this machine
// (127.0.0.1).
enum class ListenOn { AllInterfaces, Loopback };

// The listen backlog that asks for the system's largest queue (SOMAXCONN).
inline constexpr int kMaxListenBacklog = -1;

// A listening IPv4 TCP socket with SO_REUSEADDR.
class TcpListener {
public:
    // Creates, binds and listens (kMaxListenBacklog: with SOMAXCONN). On failure `stage` names
    // the call that failed ("socket", "bind" or "listen") and `error` holds its errno (on
    // Windows its WSAGetLastError code).
    static std::optional<TcpListener> Listen(std::uint16_t port, int backlog, std::string& stage,
                                             int& error, ListenOn on = ListenOn::AllInterfaces);

    // Waits up to timeoutMs for a connection; an invalid socket when none came. When a
    // connection waits but accept fails for a reason that does not go away by itself (no
    // descriptors or buffers left), `error` receives its errno (WSAGetLastError code);
    // otherwise 0. Such a failure repeats at once, so the caller should pause before trying
    // again.
    TcpSocket Accept(int timeoutMs, int* error = nullptr);
    // The bound port (useful after listening on port 0); 0 when closed.
    std::uint16_t Port() const;
    void Close() { socket_.Close(); }

private:
    explicit TcpListener(TcpSocket socket) : socket_(std::move(socket)) {}
    TcpSocket socket_;
};

}  // namespace platform
