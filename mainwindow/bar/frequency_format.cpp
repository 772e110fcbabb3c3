/*
 * Formats Hz for the bar readouts: 14074000 gives " 14,074,000", the MHz group space-padded to
 * three places.
 */
#include "mainwindow/bar/frequency_format.h"

#include <cstdio>

namespace mainwindow {

std::string FormatFrequency(std::int64_t hz) {
    if (hz <= 0) {
        return "---";
    }
    char text[40];
    std::snprintf(text, sizeof text, "%3lld,%03lld,%03lld", static_cast<long long>(hz / 1000000),
                  static_cast<long long>((hz % 1000000) / 1000), static_cast<long long>(hz % 1000));
    return text;
}

}  // namespace mainwindow
