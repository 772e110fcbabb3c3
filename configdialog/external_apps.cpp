/*
 * Converts between the External Apps tables' stored text and what the page shows: stored waits
 * become an index into a fixed list of 0 to 59 seconds, start-minimized flags become booleans
 * shown as "No" or "Yes", app paths yield app names, and a stored MAX() yields the next free
 * number.
 */
#include "configdialog/external_apps.h"

#include <algorithm>
#include <climits>

#include "core/decimal_text.h"
#include "core/radio_state.h"
#include "platform/utf8_path.h"

namespace configdialog {

const std::vector<std::string>& AppWaitChoices() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> seconds;
        for (int s = 0; s < 60; ++s) {
            seconds.push_back(std::to_string(s));
        }
        return seconds;
    }();
    return items;
}

int AppWaitItem(std::string_view stored) {
    const int last = static_cast<int>(AppWaitChoices().size()) - 1;
    // A stored "75" gives item 59 and "-3" gives item 0, so the result is always a valid Wait
    // selection.
    return std::clamp(static_cast<int>(core::ParseIntOrZero(stored)), 0, last);
}

bool IsMinimizedFlag(std::string_view stored) {
    return core::ParseIntOrZero(stored) != 0;
}

std::string_view MinimizedText(bool minimized) {
    return kAppMinimizedChoices[minimized ? 1 : 0];
}

std::string AppNameFromPath(std::string_view path) {
    return platform::Utf8FromPath(platform::PathFromUtf8(std::string(path)).stem());
}

int NextAfterMax(std::string_view storedMax) {
    const std::optional<int> max = core::ParseDecimalInt(storedMax);
    // The int range has no number after its top.
    return max && *max < INT_MAX ? *max + 1 : 0;
}

}  // namespace configdialog
