/*
 * Works out, from the rows and the query callback only, what a noise menu restores on a timed
 * close, what it switches on when it opens and which rows show the check mark. Nothing is sent
 * here; the menu sends the results.
 */
#include "popups/noise_plan.h"

#include <algorithm>

namespace popups {
namespace {

// The first row that sets `query` to `value`, or null.
const NoiseEntry* RowWith(const std::vector<NoiseEntry>& entries, const std::string& query,
                          const std::string& value) {
    for (const NoiseEntry& entry : entries) {
        // Separators never match. When several rows match, the first in table order wins.
        if (!entry.separator && entry.query == query && entry.value == value) {
            return &entry;
        }
    }
    return nullptr;
}

// The rows' query commands in table order, each once.
std::vector<std::string> DistinctQueries(const std::vector<NoiseEntry>& entries) {
    std::vector<std::string> queries;
    for (const NoiseEntry& entry : entries) {
        // Linear search, so each query appears once, at its first appearance.
        if (!entry.separator &&
            std::find(queries.begin(), queries.end(), entry.query) == queries.end()) {
            queries.push_back(entry.query);
        }
    }
    return queries;
}

}  // namespace

NoisePlan PlanNoiseMenu(const std::vector<NoiseEntry>& entries, const NoiseQuery& query) {
    NoisePlan plan;
    const std::vector<std::string> queries = DistinctQueries(entries);
    for (const std::string& command : queries) {
        const std::string current = query(command);
        // A query with no answer gets no restore entry, so nothing of it is sent back.
        if (current.empty()) {
            continue;
        }
        if (const NoiseEntry* row = RowWith(entries, command, current)) {
            plan.restore[command] = row->command;
        }
    }
    for (const std::string& command : queries) {
        // Asked again. For example, "NB0" answering "00", with a row whose value is "01", puts
        // that row's command in switchOn, while restore still holds the "00" row's command.
        if (query(command) != "00") {
            continue;
        }
        if (const NoiseEntry* row = RowWith(entries, command, "01")) {
            plan.switchOn.push_back(row->command);
        }
    }
    // One flag per entry, separators included, so marked lines up by index with entries.
    for (const NoiseEntry& entry : entries) {
        bool marked = false;
        if (!entry.separator) {
            const std::string current = query(entry.query);
            // The marks are taken before any switch-on is sent, so a switched-on setting still
            // shows its "00" row checked.
            marked = !current.empty() && current == entry.value;
        }
        plan.marked.push_back(marked);
    }
    return plan;
}

}  // namespace popups
