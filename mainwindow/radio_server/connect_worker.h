#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/tcp_socket.h"

// The main window's worker threads that talk to the radio server without holding up the UI
// thread. None of them touches a window.
namespace mainwindow {

// Which change of server a connect worker was started under.
using ConnectTicket = std::uint64_t;

// What the window and its connect worker share; the worker may outlive the window. At most one
// worker runs for the current server. The window's close waits for a worker that is using the
// link or the store, which their own time-outs bound, but not for one that is still looking up
// the server's name, which a dead resolver can make last very long: that worker finds the gate
// closed when the look-up ends and stops without touching the link or the store. A change of
// server gives up the worker under way in the same way, so that one for the new address may
// start at once; only one of them uses the link at a time.
class ConnectGate {
public:
    // The window: a ticket when the window is open and no worker runs for the current server.
    std::optional<ConnectTicket> TryStart();
    // True while a worker for the current server runs.
    bool Running() const;
    // The window, once a new server is saved: the worker under way never ends connected to the
    // old one, and the next TryStart does not wait for it.
    void ChangeServer();
    // From a change of server until a worker for the new one starts: a link up meanwhile is
    // still the old server's.
    bool ServerChangePending() const;
    // The worker when it ends (or the window when no thread could be started).
    void Finish(ConnectTicket ticket);
    // The worker, around each use of the link and the store: false once the window has closed
    // or the server has changed since the ticket. Waits while a worker given up on still uses
    // them.
    bool Enter(ConnectTicket ticket);
    void Leave();
    // The worker, between Enter and Leave: false once the server has changed since the ticket.
    bool Current(ConnectTicket ticket) const;
    // The worker, before it dials again: waits the interval and is true unless the window
    // closes or the server changes meanwhile, which end the wait at once.
    bool WaitToRetry(ConnectTicket ticket, std::chrono::milliseconds interval);
    // The window's close: from now on no worker uses the link; waits for one that is using it.
    void Close();
    // The worker, before it hands the link its connection: the size of the configuration
    // document it holds back as larger than the server takes, or nothing when it sends it.
    void SetWithheldConfig(std::optional<std::size_t> documentBytes);
    // The window's status line, while the link is up: what its connect held back.
    std::optional<std::size_t> WithheldConfig() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    ConnectTicket server_ = 0;  // counts the changes of server
    std::optional<ConnectTicket> running_;
    bool changePending_ = false;
    bool inside_ = false;
    bool closed_ = false;
    std::optional<std::size_t> withheldConfig_;
};

// How long the first connect after the bar started its local server tries again, and how
// often: the server takes a moment to listen (under wine several tenths of a second), and
// the next regular try would come only 5 s later.
inline constexpr std::chrono::milliseconds kServerStartPatience{3000};
inline constexpr std::chrono::milliseconds kServerStartRetryInterval{100};

// How a connect worker reaches the server (RadioLink::Dial unless a test looks on).
using ConnectDial = std::function<platform::TcpSocket(const std::string& host, int port)>;

// Handed to ConnectWorker, which owns it. The gate is shared with the window, so the worker may
// use it even when the window is already gone.
struct ConnectRequest {
    std::shared_ptr<ConnectGate> connecting;
    ConnectTicket ticket = 0;
    std::string host;
    int port = 0;
    // Zero: one try. Otherwise a refused dial is tried again every retryInterval until this
    // long after the first.
    std::chrono::milliseconds listenPatience{0};
    std::chrono::milliseconds retryInterval = kServerStartRetryInterval;
    // The connection itself; RadioLink::Dial when empty.
    ConnectDial dial;
};

// Stops polling, connects, sends the configuration document with "CFG" and starts polling;
// a failed connect, or a document the store cannot give, only leaves the link down for the next
// try. A document larger than the server takes is not sent (the server would drop the
// connection): the link polls all the same, on the ports the server has, the gate keeps the
// document's size for the window and standard error gets a line. In every case ends with
// ConnectGate::Finish.
void ConnectWorker(std::unique_ptr<ConnectRequest> request);
// Runs ConnectWorker on a detached thread; finishes the gate when no thread can be started.
void StartConnectWorker(std::unique_ptr<ConnectRequest> request);

// Stops polling (and so closes the link), for the next tick to connect anew.
void StopPollingWorker();

// Sends the commands in order with 50 ms after each, polling paused throughout.
void SendCommandList(std::vector<std::string> commands);

}  // namespace mainwindow
