// Splits arbitrary bytes into receive chunks (the first byte of each chunk gives its length)
// and checks that the framer hands out exactly the non-empty ";"-ended messages of the stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/message_framer.h"

namespace {

std::vector<std::string> Expected(std::string_view stream) {
    std::vector<std::string> messages;
    std::size_t start = 0;
    for (std::size_t end = stream.find(';'); end != std::string_view::npos;
         end = stream.find(';', start)) {
        if (end > start) {
            messages.emplace_back(stream.substr(start, end - start));
        }
        start = end + 1;
    }
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    capstan::MessageFramer framer;
    std::string stream;
    std::vector<std::string> got;
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t length = data[pos] % 64 + 1;
        ++pos;
        const std::size_t take = length < size - pos ? length : size - pos;
        const std::string_view chunk(reinterpret_cast<const char*>(data + pos), take);
        pos += take;
        stream.append(chunk);
        if (!framer.Append(chunk)) {
            return 0;  // the connection would end here
        }
        while (auto message = framer.Next()) {
            if (message->empty() || message->find(';') != std::string::npos) {
                __builtin_trap();
            }
            got.push_back(*message);
        }
    }
    if (got != Expected(stream)) {
        __builtin_trap();
    }
    const std::size_t last = stream.rfind(';');
    const std::size_t open = last == std::string::npos ? stream.size() : stream.size() - last - 1;
    if (framer.PendingSize() != open) {
        __builtin_trap();
    }
    return 0;
}
