/*
 * Builds the per-column choice lists of the port grids and the port name list, keeps the two
 * stepped number lists in function statics built on first use, and turns stored setting texts into
 * list positions for the Radio Settings boxes. Every position lookup goes through ExactItemOr,
 * which takes only an exact text match and otherwise returns the caller's fallback, so a stored "
 * 10" or "10.0" gets the fallback.
 */
#include "configdialog/radio_config_choices.h"

#include <algorithm>

#include "core/radio_state.h"

namespace configdialog {

namespace {

// Includes last when last - first is a multiple of step: Steps(5, 100, 5) gives the 20 texts "5"
// to "100"; step must be above 0 for the loop to end.
std::vector<std::string> Steps(int first, int last, int step) {
    std::vector<std::string> items;
    for (int value = first; value <= last; value += step) {
        items.push_back(std::to_string(value));
    }
    return items;
}

// Works for std::string and std::string_view items alike, since each compares with the
// string_view; the result is the index of the first match.
template <typename Item>
int FirstExact(std::span<const Item> items, std::string_view value, int fallback) {
    const auto found = std::find(items.begin(), items.end(), value);
    return found == items.end() ? fallback : static_cast<int>(found - items.begin());
}

}  // namespace

// Column 0, the port name, and any column above 5 get an empty span; the port names come from
// BuildComPortList instead.
std::span<const std::string_view> PortColumnChoices(std::size_t column) {
    switch (column) {
        case 1:
            return kBaudRateChoices;
        case 2:
            return kParityChoices;
        case 3:
            return kStopBitsChoices;
        case 4:
            return kDataBitsChoices;
        case 5:
            return kSignalModeChoices;
        default:
            return {};
    }
}

std::vector<std::string> BuildComPortList(const std::vector<std::string>& devices,
                                          const std::string& stored) {
    std::vector<std::string> items{std::string(kNoPortName)};
    items.insert(items.end(), devices.begin(), devices.end());
    // With devices {"COM3"}: stored "COM7" gives {"NONE", "COM3", "COM7"}, while stored "COM3",
    // "NONE" or "" adds nothing, so no name is listed twice.
    if (!stored.empty() && std::find(items.begin(), items.end(), stored) == items.end()) {
        items.push_back(stored);
    }
    return items;
}

const std::vector<std::string>& TunePowerChoices() {
    static const std::vector<std::string> items = Steps(5, 100, 5);
    return items;
}

const std::vector<std::string>& ContourCenterChoices() {
    static const std::vector<std::string> items = Steps(10, 3200, 10);
    return items;
}

int ExactItemOr(std::span<const std::string> items, std::string_view value, int fallback) {
    return FirstExact(items, value, fallback);
}

int ExactItemOr(std::span<const std::string_view> items, std::string_view value, int fallback) {
    return FirstExact(items, value, fallback);
}

int OptionalFilterItem(std::string_view stored) {
    return core::ParseIntOrZero(stored) > 0 ? 1 : 0;
}

int TunerTypeItem(std::string_view stored) {
    // A stored "2" gives 2, "ATAS"; "7" is clamped to 2; "-1" gives -1, no selection.
    const int n = core::ParseIntOrZero(stored);
    if (n < 0) {
        return -1;
    }
    return std::min(n, static_cast<int>(kTunerTypeChoices.size()) - 1);
}

int TunePowerItem(std::string_view stored) {
    // Item 1 is "10", since the list starts "5", "10".
    return ExactItemOr(TunePowerChoices(), stored, 1);
}

int ContourCenterItem(std::string_view stored) {
    // Item i is (i + 1) * 10, so 149 is "1500".
    return ExactItemOr(ContourCenterChoices(), stored, 149);
}

}  // namespace configdialog
