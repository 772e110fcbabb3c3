#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace capstan {

// Cuts a client's byte stream into ";"-ended messages. Bytes are taken as they come (no
// trimming, no case folding); the ";" is dropped and empty messages are skipped.
class MessageFramer {
public:
    // Bytes that may wait for their ";". A client past it is misbehaving or hostile; the
    // connection is dropped rather than letting its buffer grow without end.
    static constexpr std::size_t kMaxPending = 64 * 1024;

    // Adds received bytes. False when more than kMaxPending bytes now wait without a ";".
    bool Append(std::string_view bytes);
    // The next complete, non-empty message without its ";"; empty when none is complete.
    std::optional<std::string> Next();
    // Bytes received and not yet handed out (complete messages included).
    std::size_t PendingSize() const { return pending_.size() - head_; }

private:
    std::string pending_;
    std::size_t head_ = 0;  // start of the first message not yet handed out
    std::size_t tail_ = 0;  // bytes after the last ";" received
};

}  // namespace capstan
