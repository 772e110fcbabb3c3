/*
 * Tests for the TCP wrappers that use real connections over the loopback interface. A listener on
 * a port the kernel picks accepts a client made with plain POSIX socket and connect calls. The
 * `Connection` fixture keeps the listener, the client and the accepted server socket together, so
 * each test starts with a connected pair. The tests cover accept timeouts, bind failures, which
 * local addresses a listener takes, large sends, peer close, `ShutdownBoth` waking a blocked
 * reader, and how sockets move.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

namespace {

using platform::TcpListener;
using platform::TcpSocket;

// Port 0 lets the kernel choose a free port, so tests never fight over a fixed number. `Listen`
// fills `stage` and `error` only when it fails, and the expectation prints them.
TcpListener ListenAnywhere() {
    std::string stage;
    int error = 0;
    auto listener = TcpListener::Listen(0, 5, stage, error);
    EXPECT_TRUE(listener.has_value()) << stage << " " << error;
    return std::move(*listener);
}

TcpSocket ConnectTo(std::uint16_t port) {
    // The descriptor from `::socket` is wrapped at once, so `connect` works on `fd()` and the test
    // then uses the wrapper's `Send` and `Recv`.
    TcpSocket socket(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(socket.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return socket;
}

std::string ReceiveExactly(TcpSocket& socket, std::size_t count) {
    std::string bytes;
    char buffer[512];
    // One `Recv` may return only part of the data, so the loop keeps reading until `count` bytes
    // are in. On 0 (the peer closed) or a negative result it stops early, and the shorter string
    // makes the caller's comparison fail. A 512-byte read can take more than `count` if the peer
    // sent more.
    while (bytes.size() < count) {
        const long n = socket.Recv(buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// One accepted connection and the client side of it.
struct Connection {
    // `listener` is declared first, so it is built before this body runs and `Port()` is valid
    // here. The client connects before `Accept`, so the connection is already queued when `Accept`
    // starts waiting.
    Connection() : listener(ListenAnywhere()) {
        client = ConnectTo(listener.Port());
        server = listener.Accept(10000);
    }
    TcpListener listener;
    TcpSocket client;
    TcpSocket server;
};

// With no client, `Accept` gives back a socket that is not open rather than blocking forever.
// After `Close`, `Port` reports 0 and `Accept` still returns a closed socket.
TEST(TcpListener, AcceptWithoutClientTimesOut) {
    TcpListener listener = ListenAnywhere();
    EXPECT_NE(listener.Port(), 0);
    EXPECT_FALSE(listener.Accept(50).IsOpen());
    listener.Close();
    EXPECT_EQ(listener.Port(), 0);
    EXPECT_FALSE(listener.Accept(50).IsOpen());
}

// A second listener on a port that is already bound must fail at the "bind" stage, and it must
// report errno `EADDRINUSE`.
TEST(TcpListener, PortInUseFailsAtBind) {
    TcpListener first = ListenAnywhere();
    std::string stage;
    int error = 0;
    EXPECT_FALSE(TcpListener::Listen(first.Port(), 5, stage, error).has_value());
    EXPECT_EQ(stage, "bind");
    EXPECT_EQ(error, EADDRINUSE);
}

// True when a connection to `address` (host order) and `port` is taken by `listener`.
bool Reaches(TcpListener& listener, std::uint32_t address) {
    TcpSocket socket(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(listener.Port());
    to.sin_addr.s_addr = htonl(address);
    // `&&` short-circuits, so `Accept` only runs after `connect` succeeds. A refused connection
    // returns false without waiting for the accept timeout.
    return connect(socket.fd(), reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
           listener.Accept(10000).IsOpen();
}

TEST(TcpListener, LoopbackTakesConnectionsTo127001Only) {
    // 127.0.0.2 is this machine too, but not the loopback listener's address.
    constexpr std::uint32_t kOtherLocal = 0x7f000002;
    struct Case {
        platform::ListenOn on;
        bool otherLocalReaches;
    };
    for (const Case& c : {Case{platform::ListenOn::AllInterfaces, true},
                          Case{platform::ListenOn::Loopback, false}}) {
        std::string stage;
        int error = 0;
        auto listener = TcpListener::Listen(0, 5, stage, error, c.on);
        ASSERT_TRUE(listener.has_value()) << stage << " " << error;
        EXPECT_TRUE(Reaches(*listener, INADDR_LOOPBACK));
        EXPECT_EQ(Reaches(*listener, kOtherLocal), c.otherLocalReaches);
    }
}

TEST(TcpSocket, SendsAndReceivesBothWays) {
    Connection c;
    ASSERT_TRUE(c.server.IsOpen());
    ASSERT_TRUE(c.client.Send("FA;PW;"));
    EXPECT_EQ(ReceiveExactly(c.server, 6), "FA;PW;");

    const std::string big(1 << 20, 'x');  // more than one send can take at once
    std::string received;
    // The reader thread drains the client while the server sends. If nobody read, the 1,048,576
    // bytes would fill both socket buffers and `Send` would never finish. Comparing the whole
    // string shows that `Send` kept going after partial writes.
    std::thread reader([&] { received = ReceiveExactly(c.client, big.size()); });
    EXPECT_TRUE(c.server.Send(big));
    reader.join();
    EXPECT_EQ(received, big);
}

TEST(TcpSocket, RecvSeesZeroWhenThePeerCloses) {
    Connection c;
    // Closing the client is an orderly close, so the server's next `Recv` reads end-of-stream as 0
    // rather than an error.
    c.client.Close();
    char buffer[16];
    EXPECT_EQ(c.server.Recv(buffer, sizeof buffer), 0);
}

TEST(TcpSocket, SendToAClosedPeerFailsWithoutKillingTheProcess) {
    std::signal(SIGPIPE, SIG_DFL);  // a SIGPIPE would end this test binary
    Connection c;
    c.client.Close();
    bool failed = false;
    // The first send may still be accepted before the peer's reset comes back.
    for (int i = 0; i < 1000 && !failed; ++i) {
        // `failed` becomes true at the first `Send` that returns false. If `Send` let SIGPIPE
        // through, the default handler would end the process before the loop saw that result.
        failed = !c.server.Send("FA014074000;");
    }
    EXPECT_TRUE(failed);
}

TEST(TcpSocket, ShutdownWakesABlockedRecv) {
    Connection c;
    // -2 is not a result `Recv` gives, so a reader thread that never set `result` would not pass
    // as 0.
    long result = -2;
    std::thread reader([&] {
        char buffer[16];
        result = c.server.Recv(buffer, sizeof buffer);
    });
    // Shutting down both directions from this thread makes the reader's `Recv` return 0. That
    // holds whether the reader is already blocked or calls `Recv` after the shutdown.
    c.server.ShutdownBoth();
    reader.join();
    EXPECT_EQ(result, 0);
}

TEST(TcpSocket, ClosedSocketRefusesAndMoveHandsOver) {
    // A default-built socket is closed. `Send` returns false, `Recv` returns -1 and `ShutdownBoth`
    // returns without effect.
    TcpSocket closed;
    EXPECT_FALSE(closed.Send("x"));
    char buffer[4];
    EXPECT_EQ(closed.Recv(buffer, sizeof buffer), -1);
    closed.ShutdownBoth();

    Connection c;
    // Move construction hands the descriptor over and leaves the source not open. The moved socket
    // still talks to the same client, as the "ok;" round trip shows.
    TcpSocket moved(std::move(c.server));
    EXPECT_FALSE(c.server.IsOpen());
    ASSERT_TRUE(moved.Send("ok;"));
    EXPECT_EQ(ReceiveExactly(c.client, 3), "ok;");
    // Move assignment hands over the same way: the target becomes open and the source becomes
    // closed.
    TcpSocket assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_TRUE(assigned.IsOpen());
}

}  // namespace
