#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace capstan {

// A shared pointer that one thread may replace while others take copies of it. A copy keeps
// its object alive, so a connection thread keying a line never touches one that a "CFG" on
// another connection is freeing. The lock guards only the pointer copy.
template <typename T>
class SharedSlot {
public:
    std::shared_ptr<T> Load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

    // Puts a new object in place and gives the old one back (freed by the caller, outside
    // the lock).
    std::shared_ptr<T> Exchange(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        std::swap(value_, value);
        return value;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace capstan
