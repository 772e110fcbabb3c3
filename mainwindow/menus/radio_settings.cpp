/*
 * Maps each Options action that sets the radio to its sending rule and its command text. Toggles
 * read the cached state and send the opposite, Auto Notch follows the clicked mark, and choice
 * rows look up their table entry.
 */
#include "mainwindow/menus/radio_settings.h"

#include "mainwindow/bar/readouts.h"
#include "mainwindow/bar_tables.h"

namespace mainwindow {

namespace {

// Row -1, as sent by the top-level items, or any index past the end gives nullopt.
template <typename Table>
std::optional<std::string> Row(const Table& table, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) {
        return std::nullopt;
    }
    return std::string(table[static_cast<std::size_t>(row)]);
}

// A missing code stays missing, so an out-of-range row gives no command. Otherwise the prefix goes
// in front, as "RF0" followed by the roofing code.
std::optional<std::string> Prefixed(const char* prefix, std::optional<std::string> code) {
    if (!code) {
        return std::nullopt;
    }
    return prefix + *code;
}

}  // namespace

// Returns {needsConnection, pausesPolling}. Split and Swap VFO need the link but do not pause;
// Break In and Fine Tuning do both; Auto Notch and the four choice submenus only pause. Everything
// else, Quick Split and Band included, does neither.
RadioSettingRule RadioSettingRuleOf(OptionsAction action) {
    switch (action) {
        case OptionsAction::Split:
        case OptionsAction::SwapVfo:
            return {true, false};
        case OptionsAction::BreakIn:
        case OptionsAction::FineTuning:
            return {true, true};
        case OptionsAction::AutoNotch:
        case OptionsAction::RoofingFilter:
        case OptionsAction::Attenuator:
        case OptionsAction::Preamp:
        case OptionsAction::Agc:
            return {false, true};
        default:
            return {false, false};
    }
}

std::optional<std::string> RadioSettingCommand(OptionsAction action, const RadioSnapshot& radio,
                                               int row, bool checked) {
    switch (action) {
        case OptionsAction::Split:
            // Sends the opposite of the cached state: with split on, ST0 is sent.
            return radio.split ? "ST0" : "ST1";
        case OptionsAction::QuickSplit:
            return "QS";
        case OptionsAction::SwapVfo:
            return radio.vfoAIsMain ? "VS1" : "VS0";
        case OptionsAction::Band:
            return Prefixed("BS", Row(kBandCodes, row));
        case OptionsAction::AutoNotch:
            // Follows the item's mark after the click rather than the cache.
            return checked ? "BC01" : "BC00";
        case OptionsAction::BreakIn:
            return radio.breakInOn ? "BI0" : "BI1";
        case OptionsAction::FineTuning:
            return radio.fineTuningOn ? "FN0" : "FN1";
        case OptionsAction::RoofingFilter:
            return Prefixed("RF0", Row(kRoofingFilterCodes, row));
        case OptionsAction::Attenuator:
            return Row(kAttenuatorCommands, row);
        case OptionsAction::Preamp:
            return Row(kPreampCommands, row);
        case OptionsAction::Agc:
            return Row(kAgcCommands, row);
        default:
            return std::nullopt;
    }
}

}  // namespace mainwindow
