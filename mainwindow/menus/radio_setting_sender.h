#pragma once

#include <string>

#include "mainwindow/menus/options_menu_table.h"

// Sends what the Options menu's radio items and the Power menu set, by their rules.
namespace mainwindow {

// Sends the item's command from the cached state (see RadioSettingCommand): nothing while the
// link is down for the items that need it, polling paused around the send for those that ask.
void SendRadioSetting(OptionsAction action, int row, bool checked);

void SendRoofingFilter(int row);
void SendAttenuator(int row);
void SendPreamp(int row);
void SendAgc(int row);

// One command with the polling paused just before it and resumed right after.
void SendPausingPolls(const std::string& command);

}  // namespace mainwindow
