#include "server/message_framer.h"

namespace capstan {

bool MessageFramer::Append(std::string_view bytes) {
    const std::size_t last = bytes.rfind(';');
    tail_ = last == std::string_view::npos ? tail_ + bytes.size() : bytes.size() - last - 1;
    pending_.append(bytes);
    return tail_ <= kMaxPending;
}

std::optional<std::string> MessageFramer::Next() {
    while (true) {
        const std::size_t end = pending_.find(';', head_);
        if (end == std::string::npos) {
            // Drop what has been handed out, so the buffer holds only the open message.
            pending_.erase(0, head_);
            head_ = 0;
            return std::nullopt;
        }
        const std::size_t start = head_;
        head_ = end + 1;
        if (end > start) {
            return pending_.substr(start, end - start);
        }
    }
}

}  // namespace capstan
