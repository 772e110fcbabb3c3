/*
 * Runs a loopback TCP server on a port the kernel picks and serves its connections one at a time
 * on a background thread. Serve gathers received bytes, cuts them at each ';', records every
 * non-empty message under mutex_, wakes changed_ and then calls the handler. Tests read or wait on
 * that record through Received and the WaitFor family, which check their predicate under the same
 * lock. The destructor raises stop_, which the thread notices within one 50 ms poll, and joins
 * before closing the listening socket.
 */
#include "tests/core/scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {
namespace {

// Waits up to 50 ms for the descriptor to become readable, so the thread notices stop_.
bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // An error return of -1 also counts as not readable, so the caller loops and checks stop_
    // again.
    return poll(&entry, 1, 50) > 0;
}

}  // namespace

ScriptedPeer::ScriptedPeer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Any failed step closes the socket and throws before the thread starts.
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listenFd_, 4) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listenFd_ >= 0) {
            close(listenFd_);
        }
        throw std::runtime_error("scripted peer: no listening socket");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&ScriptedPeer::Run, this);
}

ScriptedPeer::~ScriptedPeer() {
    stop_ = true;
    thread_.join();
    close(listenFd_);
}

void ScriptedPeer::Send(std::string_view bytes) {
    // The lock keeps Serve from closing clientFd_ during a send; MSG_NOSIGNAL turns writing to a
    // closed peer into an error instead of SIGPIPE.
    std::lock_guard lock(mutex_);
    if (clientFd_ >= 0) {
        (void)send(clientFd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
}

void ScriptedPeer::CloseConnection() {
    std::lock_guard lock(mutex_);
    // Only the peer's thread closes the descriptor; this makes its next read see the end.
    if (clientFd_ >= 0) {
        shutdown(clientFd_, SHUT_RDWR);
    }
}

std::vector<std::string> ScriptedPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool ScriptedPeer::WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                           std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(received_); });
}

bool ScriptedPeer::WaitForCount(std::size_t count, std::chrono::milliseconds timeout) const {
    return WaitFor([count](const auto& messages) { return messages.size() >= count; }, timeout);
}

bool ScriptedPeer::WaitForDisconnect(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout,
                             [&] { return connections_ > 0 && disconnections_ == connections_; });
}

void ScriptedPeer::Run() {
    while (!stop_) {
        if (!Readable(listenFd_)) {
            continue;
        }
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            // Served inline, so a second client waits in the listen backlog until the first one
            // ends.
            Serve(fd);
        }
    }
}

void ScriptedPeer::Serve(int fd) {
    {
        std::lock_guard lock(mutex_);
        clientFd_ = fd;
        ++connections_;
    }
    changed_.notify_all();
    std::string pending;
    char chunk[1024];
    while (!stop_) {
        if (!Readable(fd)) {
            continue;
        }
        const ssize_t count = recv(fd, chunk, sizeof(chunk), 0);
        if (count <= 0) {
            break;
        }
        pending.append(chunk, static_cast<std::size_t>(count));
        std::size_t end;
        // A message split across reads stays in pending until its ';' arrives: chunks "FA;F" then
        // "B;" give "FA" then "FB".
        while ((end = pending.find(';')) != std::string::npos) {
            std::string message = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (message.empty()) {
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                received_.push_back(message);
            }
            changed_.notify_all();
            // Called after the lock is released, so the handler can call Send, which takes the
            // same non-recursive mutex.
            if (handler_) {
                handler_(*this, message);
            }
        }
    }
    {
        std::lock_guard lock(mutex_);
        close(fd);
        clientFd_ = -1;
        ++disconnections_;
    }
    changed_.notify_all();
}

}  // namespace testing_support
