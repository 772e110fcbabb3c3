#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// The lines that differ between two listings, each as "line N: before -> after", for a failure
// message that shows what changed in a long listing.
inline std::vector<std::string> ChangedLines(const std::vector<std::string>& before,
                                             const std::vector<std::string>& after) {
    std::vector<std::string> changes;
    for (std::size_t line = 0; line < std::max(before.size(), after.size()); ++line) {
        const std::string was = line < before.size() ? before[line] : "(none)";
        const std::string is = line < after.size() ? after[line] : "(none)";
        if (was != is) {
            changes.push_back("line " + std::to_string(line) + ": " + was + " -> " + is);
        }
    }
    return changes;
}

}  // namespace testsupport
