#pragma once

#include <array>
#include <string>

#include "configdialog/radio_config_choices.h"

// What the Radio Configuration page reads from and writes to the configuration in use.
namespace configdialog {

// One text per port type (kPortTypeKeys order) and column (kPortColumnKeys order).
using PortGrid = std::array<std::array<std::string, kPortColumnCount>, kPortTypeCount>;

// The stored ports; a type without a row, or a column without a value, reads as empty text.
PortGrid ReadRadioPorts();
// Writes every type's row, inserting rows the configuration lacks, in one transaction: false,
// with every row as it was, when any write failed.
bool SaveRadioPorts(const PortGrid& grid);

// The stored Radio Settings and call sign, with the defaults for empty values.
struct RadioSettingsTexts {
    std::string optionalFilter;
    std::string tunerType;
    std::string tunePower;
    std::string contourCenter;
    std::string callSign;
};
RadioSettingsTexts ReadRadioSettings();

bool SaveCallSign(const std::string& callSign);

}  // namespace configdialog
