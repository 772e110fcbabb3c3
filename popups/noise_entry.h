#pragma once

#include <string>

namespace popups {

// One row of a noise menu. A separator row has empty texts.
struct NoiseEntry {
    std::string query;    // CAT read command of the row's setting ("NB0", "NL0", "NR0", "RL0")
    std::string label;    // text shown in the menu
    std::string value;    // answer of the query callback that marks this row as current
    std::string command;  // CAT command that sets the radio to this row
    bool separator = false;
};

}  // namespace popups
