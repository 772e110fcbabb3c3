#include "popups/value_texts.h"

#include <cstdio>

namespace popups {

std::string OnOffLabel(std::string_view name, bool on) {
    std::string label(name);
    label += on ? "  ON " : " OFF";
    return label;
}

std::string SignedHzText(int hz) {
    char text[24];
    std::snprintf(text, sizeof text, "%+d Hz", hz);
    return text;
}

std::string HzText(int hz) {
    char text[24];
    std::snprintf(text, sizeof text, "%d Hz", hz);
    return text;
}

}  // namespace popups
