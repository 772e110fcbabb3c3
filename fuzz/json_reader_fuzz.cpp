// Feeds arbitrary bytes to the JSON reader the way the server does: one value from the start,
// then the lookups the configuration code makes. Only the reader's own error may escape.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "server/json_value.h"
#include "server/port_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::size_t pos = 0;
        capstan::SkipJsonWhitespace(text, pos);
        const capstan::JsonValue root = capstan::ParseJsonValue(text, pos);
        if (pos > text.size()) {
            __builtin_trap();
        }
        const capstan::JsonValue& cat = root.Get("ports").Get("CAT");
        const capstan::PortSettings settings = capstan::ParsePortSettings(cat, 38400);
        (void)capstan::StopBitsText(settings.stopbits);
        (void)capstan::JsonToInt(root.Get("cat").Get("baud"), 0);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
