/*
 * Runs a loopback TCP server on its own thread that serves one client at a time, splits what the
 * client sends at ";" into messages, records each with its arrival time and passes it to the
 * handler. The constructor binds a port and starts Run, which accepts a socket, installs it as
 * client_ under mutex_ and calls Serve until the client ends or stop_ is set. Connection counters,
 * received_ and receivedAt_ are shared under mutex_, and changed_ wakes the waiting methods after
 * each connect, disconnect or message. SendEvery adds a second thread that writes through Send
 * until StopSending, which the destructor calls before stopping Run.
 */
#include "tests/support/scripted_peer.h"

#include <stdexcept>
#include <utility>

#include "platform/tcp_client.h"

namespace testsupport {
namespace {

// How long the peer's thread waits for a connection or data before it looks at stop_ again.
constexpr int kWakeMs = 50;

}  // namespace

ScriptedPeer::ScriptedPeer(Handler handler) : handler_(std::move(handler)) {
    std::string stage;
    int error = 0;
    // Port 0 lets the system pick a free port; a failure becomes an exception naming the stage and
    // errno.
    listener_ = platform::TcpListener::Listen(0, 4, stage, error, platform::ListenOn::Loopback);
    if (!listener_) {
        throw std::runtime_error("scripted peer: " + stage + " failed, errno " +
                                 std::to_string(error));
    }
    // port_ is read before the thread starts, so port() is valid as soon as the constructor
    // returns.
    port_ = listener_->Port();
    thread_ = std::thread(&ScriptedPeer::Run, this);
}

ScriptedPeer::~ScriptedPeer() {
    // The sender goes first because it writes through client_; stop_ then ends Run and Serve
    // within about kWakeMs, since neither blocks longer than that before checking it.
    StopSending();
    stop_ = true;
    thread_.join();
}

void ScriptedPeer::SendEvery(std::string bytes, std::chrono::milliseconds period) {
    // Joining any earlier sender keeps at most one sender thread; the flag is reset only after
    // that join, so the new loop does not end at once.
    StopSending();
    stopSending_ = false;
    sender_ = std::thread([this, bytes = std::move(bytes), period] {
        std::unique_lock lock(senderMutex_);
        // The first Send happens at once; wait_for returns true only when stopSending_ is set, so
        // with a 100 ms period bytes go out at about 0, 100 and 200 ms until StopSending.
        do {
            Send(bytes);
        } while (!senderWake_.wait_for(lock, period, [this] { return stopSending_; }));
    });
}

void ScriptedPeer::StopSending() {
    {
        // Setting the flag under senderMutex_ keeps the notify from falling between the sender's
        // check and its wait.
        std::lock_guard lock(senderMutex_);
        stopSending_ = true;
    }
    senderWake_.notify_all();
    if (sender_.joinable()) {
        sender_.join();
    }
}

void ScriptedPeer::Send(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    // With no open connection the bytes are dropped; the lock keeps this from racing Run replacing
    // or closing client_.
    if (client_.IsOpen()) {
        (void)client_.Send(bytes);
    }
}

void ScriptedPeer::CloseConnection() {
    std::lock_guard lock(mutex_);
    // Only the peer's thread closes the socket; this makes its next read see the end.
    client_.ShutdownBoth();
}

std::vector<std::string> ScriptedPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

// Both vectors are pushed together under mutex_, so index i of each belongs to the same message.
std::vector<ScriptedPeer::Frame> ScriptedPeer::Frames() const {
    std::lock_guard lock(mutex_);
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < received_.size(); ++i) {
        frames.push_back({received_[i], receivedAt_[i]});
    }
    return frames;
}

bool ScriptedPeer::WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                           std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // done runs under mutex_, so it must not call methods that lock it, such as Received.
    return changed_.wait_for(lock, timeout, [&] { return done(received_); });
}

bool ScriptedPeer::WaitForCount(std::size_t count, std::chrono::milliseconds timeout) const {
    return WaitFor([count](const auto& messages) { return messages.size() >= count; }, timeout);
}

bool ScriptedPeer::WaitForDisconnect(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // connections_ > 0 keeps this from being true before any client has connected.
    return changed_.wait_for(lock, timeout,
                             [&] { return connections_ > 0 && disconnections_ == connections_; });
}

bool ScriptedPeer::Connected() const {
    std::lock_guard lock(mutex_);
    return connections_ > disconnections_;
}

void ScriptedPeer::Run() {
    while (!stop_) {
        platform::TcpSocket socket = listener_->Accept(kWakeMs);
        if (!socket.IsOpen()) {
            continue;
        }
        // This read timeout lets Serve see stop_ while the client is idle.
        platform::SetReceiveTimeout(socket, kWakeMs);
        {
            std::lock_guard lock(mutex_);
            client_ = std::move(socket);
            ++connections_;
        }
        changed_.notify_all();
        Serve();
        {
            std::lock_guard lock(mutex_);
            client_.Close();
            ++disconnections_;
        }
        changed_.notify_all();
    }
}

void ScriptedPeer::Serve() {
    std::string pending;
    char chunk[1024];
    while (!stop_) {
        std::size_t count = 0;
        const auto status = platform::Receive(client_, chunk, sizeof(chunk), count);
        if (status == platform::ReceiveStatus::TimedOut) {
            continue;
        }
        if (status != platform::ReceiveStatus::Data) {
            break;
        }
        // pending carries partial messages across reads: "FA0" then "14;TX;" records "FA014" and
        // "TX", both stamped with the second read's time.
        pending.append(chunk, count);
        const auto arrived = std::chrono::steady_clock::now();
        std::size_t end;
        while ((end = pending.find(';')) != std::string::npos) {
            std::string message = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Empty messages from ";;" are neither recorded nor handed to the handler.
            if (message.empty()) {
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                received_.push_back(message);
                receivedAt_.push_back(arrived);
            }
            changed_.notify_all();
            // The handler runs without mutex_ held, so it may call Send or CloseConnection, and
            // its message is already in received_.
            if (handler_) {
                handler_(*this, message);
            }
        }
    }
}

}  // namespace testsupport
