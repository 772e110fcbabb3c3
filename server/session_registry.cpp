#include "server/session_registry.h"

namespace capstan {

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
    std::unique_lock lock(mutex_);
    --live_;
    // The waiter may destroy this registry as soon as it wakes, so the wake-up (and the
    // unlock) happen only when this thread has nothing left to do.
    std::notify_all_at_thread_exit(ended_, std::move(lock));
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
    for (platform::TcpSocket* socket : sockets_) {
        socket->ShutdownBoth();
    }
    ended_.wait(lock, [this] { return live_ == 0; });
}

std::size_t SessionRegistry::LiveCount() const {
    std::lock_guard lock(mutex_);
    return live_;
}

}  // namespace capstan
