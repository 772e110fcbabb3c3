#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/tcp_socket.h"
#include "tests/support/wait_until.h"

namespace testsupport {

// A stand-in radio server on a free port of 127.0.0.1: it frames what a client sends at ";" the way
// the real server does, records every message and lets a handler script the replies. Connections
// are served one after another.
class ScriptedPeer {
public:
    // Called on the peer's thread for every non-empty message, without its ";".
    using Handler = std::function<void(ScriptedPeer& peer, const std::string& message)>;

    // A message and when its ";" arrived.
    struct Frame {
        std::string text;
        std::chrono::steady_clock::time_point at;
    };

    explicit ScriptedPeer(Handler handler);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int port() const { return port_; }

    // Writes to the current connection (from the handler or the test).
    void Send(std::string_view bytes);
    // Ends the current connection from this side.
    void CloseConnection();
    // Writes `bytes` to the current connection now and then every `period`, until StopSending
    // (or the peer's end): a server that trickles or floods whatever the client sends.
    void SendEvery(std::string bytes, std::chrono::milliseconds period);
    void StopSending();

    std::vector<std::string> Received() const;
    std::vector<Frame> Frames() const;
    // Waits until `done(messages so far)` holds; false when the deadline passed first.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout = kPatience) const;
    bool WaitForCount(std::size_t count, std::chrono::milliseconds timeout = kPatience) const;
    // Waits until the client has closed its end (or this side closed it).
    bool WaitForDisconnect(std::chrono::milliseconds timeout = kPatience) const;
    // True while a connection is being served.
    bool Connected() const;

private:
    void Run();
    void Serve();

    Handler handler_;
    std::optional<platform::TcpListener> listener_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    // Replaced and closed only on the peer's thread, under the mutex.
    platform::TcpSocket client_;
    int connections_ = 0;
    int disconnections_ = 0;
    std::vector<std::string> received_;
    std::vector<std::chrono::steady_clock::time_point> receivedAt_;
    std::thread thread_;
    // SendEvery's thread and what stops it.
    std::mutex senderMutex_;
    std::condition_variable senderWake_;
    bool stopSending_ = false;
    std::thread sender_;
};

}  // namespace testsupport
