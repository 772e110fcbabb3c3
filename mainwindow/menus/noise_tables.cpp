#include "mainwindow/menus/noise_tables.h"

#include <cstdio>

#include "core/radio_state.h"

namespace mainwindow {

namespace {

std::string Padded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// Off and On of `onQuery`, a separator, then levels 1..levels of `levelQuery` with values of
// `width` digits.
std::vector<popups::NoiseEntry> Entries(const std::string& onQuery, const std::string& levelQuery,
                                        int levels, int width) {
    std::vector<popups::NoiseEntry> rows{
        {onQuery, "Off", "00", onQuery + "0", false},
        {onQuery, "On", "01", onQuery + "1", false},
        {"", "", "", "", true},
    };
    for (int level = 1; level <= levels; ++level) {
        const std::string value = Padded(level, width);
        // The value starts with the query's receiver digit: "NL0" answers "NL0005" at level 5,
        // and "NL0005" sets it.
        rows.push_back(
            {levelQuery, std::to_string(level), value, levelQuery.substr(0, 2) + value, false});
    }
    return rows;
}

}  // namespace

const std::vector<popups::NoiseEntry> kNoiseBlankerEntries = Entries("NB0", "NL0", 10, 4);
const std::vector<popups::NoiseEntry> kNoiseReductionEntries = Entries("NR0", "RL0", 15, 3);

std::string NbCurrentValue(const core::RadioState& state, const std::string& query) {
    if (query == "NB0") {
        return state.nbOn != 0 ? "01" : "00";
    }
    if (query == "NL0") {
        return Padded(state.nbLevel, 4);
    }
    return "";
}

std::string NrCurrentValue(const core::RadioState& state, const std::string& query) {
    if (query == "NR0") {
        return state.nrOn != 0 ? "01" : "00";
    }
    if (query == "RL0") {
        return Padded(state.nrLevel, 3);
    }
    return "";
}

}  // namespace mainwindow
