#pragma once

#include <string>
#include <vector>

#include "popups/noise_entry.h"

namespace core {
struct RadioState;
}

// The rows of the NB and DNR menus and the answers that mark their current rows.
namespace mainwindow {

// Off, On, a separator, then the levels 1 to 10 ("NL0001" to "NL0010").
extern const std::vector<popups::NoiseEntry> kNoiseBlankerEntries;
// Off, On, a separator, then the levels 1 to 15 ("RL001" to "RL015").
extern const std::vector<popups::NoiseEntry> kNoiseReductionEntries;

// The current value of a noise blanker query ("NB0", "NL0") from the cache, in the form of the
// rows' values; empty for any other query. No radio exchange.
std::string NbCurrentValue(const core::RadioState& state, const std::string& query);
// The same for noise reduction ("NR0", "RL0").
std::string NrCurrentValue(const core::RadioState& state, const std::string& query);

}  // namespace mainwindow
