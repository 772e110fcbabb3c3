/*
 * Builds the command that sets VFO A or B, so 14074000 Hz on A gives "FA014074000".
 */
#include "core/vfo_command.h"

#include <cstdio>

namespace core {

std::string VfoFrequencyCommand(Vfo vfo, std::int64_t hz) {
    char text[40];
    std::snprintf(text, sizeof text, vfo == Vfo::A ? "FA%09lld" : "FB%09lld",
                  static_cast<long long>(hz));
    return text;
}

}  // namespace core
