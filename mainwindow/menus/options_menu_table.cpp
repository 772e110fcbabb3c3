/*
 * Builds the rows of the Options choice submenus from the shared tables. Each row gets a label and
 * an id counted up from its table's first id. Only band rows get help text, their band code. Also
 * finds the wheel step row to mark at start.
 */
#include "mainwindow/menus/options_menu_table.h"

#include <algorithm>
#include <iterator>

#include "mainwindow/bar_tables.h"

namespace mainwindow {

namespace {

// Drops trailing spaces, tabs, CR and LF; text that is all whitespace becomes empty.
std::string TrimRight(std::string_view text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Row ids count up from firstId by index: with firstId 500, the third label gets 502.
template <std::size_t N>
std::vector<SubmenuRow> Rows(const std::array<std::string_view, N>& labels, int firstId) {
    std::vector<SubmenuRow> rows;
    for (std::size_t i = 0; i < N; ++i) {
        rows.push_back({std::string(labels[i]), firstId + static_cast<int>(i), ""});
    }
    return rows;
}

}  // namespace

std::vector<SubmenuRow> SubmenuRows(OptionsAction action) {
    switch (action) {
        case OptionsAction::Band: {
            std::vector<SubmenuRow> rows;
            for (std::size_t i = 0; i < kBandLabels.size(); ++i) {
                rows.push_back({TrimRight(kBandLabels[i]), kFirstBandId + static_cast<int>(i),
                                std::string(kBandCodes[i])});
            }
            return rows;
        }
        case OptionsAction::WheelStep: {
            std::vector<SubmenuRow> rows;
            for (std::size_t i = 0; i < kWheelSteps.size(); ++i) {
                rows.push_back({std::to_string(kWheelSteps[i]) + " Hz",
                                kFirstWheelStepId + static_cast<int>(i), ""});
            }
            return rows;
        }
        case OptionsAction::RoofingFilter:
            return Rows(kRoofingFilterLabels, kFirstRoofingFilterId);
        case OptionsAction::Attenuator:
            return Rows(kAttenuatorLabels, kFirstAttenuatorId);
        case OptionsAction::Preamp:
            return Rows(kPreampLabels, kFirstPreampId);
        case OptionsAction::Agc:
            return Rows(kAgcLabels, kFirstAgcId);
        default:
            return {};
    }
}

// The index of kInitialWheelStep in kWheelSteps. If it is absent, the result is the table's size,
// which MarkOnlyRow ignores as out of range.
int InitialWheelStepRow() {
    const auto found = std::find(kWheelSteps.begin(), kWheelSteps.end(), kInitialWheelStep);
    return static_cast<int>(std::distance(kWheelSteps.begin(), found));
}

}  // namespace mainwindow
