#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

// A stand-in radio server on 127.0.0.1 with a free port: it frames what a client sends at
// ";" the way the real server does, records every message and lets a handler script the
// replies. Connections are served one after another.
class ScriptedPeer {
public:
    // Called on the peer's thread for every non-empty message, without its ";".
    using Handler = std::function<void(ScriptedPeer& peer, const std::string& message)>;

    explicit ScriptedPeer(Handler handler);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int port() const { return port_; }

    // Writes to the current connection (from the handler or the test).
    void Send(std::string_view bytes);
    // Ends the current connection from this side.
    void CloseConnection();

    std::vector<std::string> Received() const;
    // Waits until `done(messages so far)` holds; false when the deadline passed first.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool WaitForCount(std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Waits until the client has closed its end (or this side closed it).
    bool WaitForDisconnect(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    void Run();
    void Serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int clientFd_ = -1;
    int connections_ = 0;
    int disconnections_ = 0;
    std::vector<std::string> received_;
    std::thread thread_;
};

}  // namespace testing_support
