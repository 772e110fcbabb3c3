/*
 * Formats a power in watts as a menu label and as a command with three zero-padded digits, so 5
 * gives "PC005".
 */
#include "mainwindow/menus/power_levels.h"

#include <cstdio>

namespace mainwindow {

std::string PowerLabel(int watts) {
    return std::to_string(watts) + " Watts";
}

std::string PowerCommand(int watts) {
    char text[16];
    std::snprintf(text, sizeof text, "PC%03d", watts);
    return text;
}

}  // namespace mainwindow
