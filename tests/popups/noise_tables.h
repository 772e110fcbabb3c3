#pragma once

#include <string>
#include <vector>

#include "popups/noise_entry.h"

// The bar's two noise tables as the tests' own fixture: off and on, a separator, then the
// levels (four digits for the blanker, three for reduction).
namespace popup_test {

inline std::vector<popups::NoiseEntry> NoiseTable(const std::string& switchQuery,
                                                  const std::string& levelQuery, int levels,
                                                  int digits) {
    const std::string levelPrefix = levelQuery.substr(0, 2);
    std::vector<popups::NoiseEntry> entries{
        {switchQuery, "Off", "00", switchQuery + "0"},
        {switchQuery, "On", "01", switchQuery + "1"},
        {"", "", "", "", true},
    };
    for (int level = 1; level <= levels; ++level) {
        std::string value = std::to_string(level);
        value.insert(0, static_cast<std::size_t>(digits) - value.size(), '0');
        entries.push_back({levelQuery, std::to_string(level), value, levelPrefix + value});
    }
    return entries;
}

inline std::vector<popups::NoiseEntry> BlankerEntries() {
    return NoiseTable("NB0", "NL0", 10, 4);
}

inline std::vector<popups::NoiseEntry> ReductionEntries() {
    return NoiseTable("NR0", "RL0", 15, 3);
}

}  // namespace popup_test
