#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace core {

// A mutex that is handed over in the order it was asked for. A plain mutex lets a poll thread
// that unlocks and at once locks again win over a window that has been waiting, so a query
// could queue behind many poll exchanges instead of the one in progress.
class FifoMutex {
public:
    void lock() {
        std::unique_lock guard(mutex_);
        const std::uint64_t ticket = next_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }

    void unlock() {
        {
            std::lock_guard guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    std::uint64_t next_ = 0;
    std::uint64_t serving_ = 0;
};

}  // namespace core
