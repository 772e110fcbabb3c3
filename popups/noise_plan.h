#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "popups/noise_entry.h"

// What a noise menu does with the radio's state when it opens, worked out from its rows and
// the query callback alone.
namespace popups {

// Answers a row's query command ("NB0", "NL0", ...) with the current value in the form of
// NoiseEntry::value, or empty text when it has none.
using NoiseQuery = std::function<std::string(const std::string&)>;

struct NoisePlan {
    // Per query command: the command that gives back the state found at opening. A query
    // whose answer matches no row has no entry, so nothing of it is restored.
    std::map<std::string, std::string> restore;
    // Sent at opening: a setting that is off ("00") is switched on ("01") so that its levels
    // can be heard while pointing; the restore entry switches it off again.
    std::vector<std::string> switchOn;
    // Per row of the table: it shows the check mark. Separators never do.
    std::vector<bool> marked;
};

// Asks the callback once per distinct query for the restore map, once more for the
// switch-on pass, then once per row for the marks.
NoisePlan PlanNoiseMenu(const std::vector<NoiseEntry>& entries, const NoiseQuery& query);

}  // namespace popups
