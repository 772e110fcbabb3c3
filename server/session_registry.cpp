#include "server/session_registry.h"

#include <chrono>

namespace capstan {
namespace {

constexpr std::chrono::milliseconds kShutdownRepeat{100};

}  // namespace

bool SessionRegistry::Add(platform::TcpSocket& socket) {
    std::lock_guard lock(mutex_);
    if (closing_) {
        return false;
    }
    sockets_.insert(&socket);
    ++live_;
    return true;
}

void SessionRegistry::Forget(platform::TcpSocket& socket) {
    std::lock_guard lock(mutex_);
    sockets_.erase(&socket);
}

void SessionRegistry::Leave() {
    // Notified under the lock: the waiter can only return, and free this registry, once the
    // lock is released, after which this thread touches nothing of it.
    std::lock_guard lock(mutex_);
    --live_;
    ended_.notify_all();
}

void SessionRegistry::Abandon(platform::TcpSocket& socket) {
    std::lock_guard lock(mutex_);
    sockets_.erase(&socket);
    --live_;
    ended_.notify_all();
}

void SessionRegistry::CloseAllAndWait() {
    std::unique_lock lock(mutex_);
    closing_ = true;
    // Repeated until every thread has left: where a shutdown only wakes a receive that is
    // already waiting (Winsock under wine), a thread just entering its receive would miss it.
    while (live_ > 0) {
        for (platform::TcpSocket* socket : sockets_) {
            socket->ShutdownBoth();
        }
        ended_.wait_for(lock, kShutdownRepeat, [this] { return live_ == 0; });
    }
}

std::size_t SessionRegistry::LiveCount() const {
    std::lock_guard lock(mutex_);
    return live_;
}

}  // namespace capstan
