#pragma once

#include <optional>
#include <string>

#include "mainwindow/menus/options_menu_table.h"

namespace mainwindow {

struct RadioSnapshot;

// How an Options item that sets the radio sends: only while the link is up, and with the
// polling paused around the one send.
struct RadioSettingRule {
    bool needsConnection = false;
    bool pausesPolling = false;
};

// The rule of one of the items that send a radio setting (Split, Quick Split, Swap VFO, a Band
// row, Auto Notch, Break In, Fine Tuning, a Roofing Filter, Attenuator, IPO or AGC row).
RadioSettingRule RadioSettingRuleOf(OptionsAction action);

// The command a click on such an item sends. Split, Swap, Break In and Fine Tuning toggle from
// the cached radio state; Auto Notch follows the item's mark after the click (`checked`); the
// submenus send their row's command. Nothing for any other item or a row out of range.
std::optional<std::string> RadioSettingCommand(OptionsAction action, const RadioSnapshot& radio,
                                               int row, bool checked);

}  // namespace mainwindow
