#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>

#include "platform/tcp_socket.h"

namespace capstan {

// The live client connections. Connection threads run detached, but the server must not be
// torn down while one of them still uses it: at shutdown every connection's socket is shut
// down, which ends its blocking receive, and the main thread waits until each thread has
// signed off.
class SessionRegistry {
public:
    // Counts a new connection before its thread starts. False once shutdown has begun.
    bool Add(platform::TcpSocket& socket);
    // The socket is about to be closed; shutdown no longer touches it.
    void Forget(platform::TcpSocket& socket);
    // The connection thread's last act: it is done with the server.
    void Leave();
    // For a connection whose thread never started: forgets and uncounts it.
    void Abandon(platform::TcpSocket& socket);
    // Shuts every connection's socket down and waits until all threads have left.
    void CloseAllAndWait();
    std::size_t LiveCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    std::set<platform::TcpSocket*> sockets_;
    std::size_t live_ = 0;
    bool closing_ = false;
};

}  // namespace capstan
