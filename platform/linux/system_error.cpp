#include "platform/system_error.h"

#include <string.h>

namespace platform {

std::string SystemErrorText(int code) {
    char buffer[256] = {};
    // The GNU strerror_r: gives a pointer to the text, which need not be the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return std::string(text != nullptr ? text : "unknown error") + " (" + std::to_string(code) +
           ")";
}

}  // namespace platform
