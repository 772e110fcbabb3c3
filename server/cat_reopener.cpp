#include "server/cat_reopener.h"

#include <chrono>

#include "server/port_config.h"
#include "server/radio_server.h"

namespace capstan {

CatReopener::~CatReopener() {
    Stop();
}

void CatReopener::Start() {
    std::lock_guard lock(mutex_);
    if (running_ || worker_.joinable()) {
        return;
    }
    running_ = true;
    worker_ = std::thread([this] { Run(); });
}

void CatReopener::Stop() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CatReopener::Run() {
    std::unique_lock lock(mutex_);
    while (running_) {
        if (wake_.wait_for(lock, std::chrono::milliseconds(kCatRetryIntervalMs),
                           [this] { return !running_; })) {
            break;
        }
        lock.unlock();
        try {
            ReopenCatPort(server_, tcpPort_);
        } catch (...) {
            // A failed try is like a port that did not open: the next one comes in due time.
        }
        lock.lock();
    }
}

}  // namespace capstan
