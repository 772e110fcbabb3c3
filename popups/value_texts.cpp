/*
 * Formats the popups' labels and commands through Printed, a bounded snprintf that the other
 * helpers build on.
 */
#include "popups/value_texts.h"

#include <algorithm>
#include <cstdio>

namespace popups {

std::string Printed(const char* format, int value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, value);
    // An encoding error gives an empty text. Output longer than 31 characters is cut: a length of
    // 40 keeps the first 31.
    return length < 0 ? std::string()
                      : std::string(text, std::min<std::size_t>(length, sizeof text - 1));
}

std::string OnOffLabel(std::string_view name, bool on) {
    std::string label(name);
    label += on ? "  ON " : " OFF";
    return label;
}

std::string SignedHzText(int hz) {
    return Printed("%+d Hz", hz);
}

std::string HzText(int hz) {
    return Printed("%d Hz", hz);
}

}  // namespace popups
