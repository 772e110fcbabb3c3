/*
 * Sends Options and Power settings over the shared radio link. RadioSettingRuleOf decides whether
 * a send needs the link up and whether polling is paused. RadioSettingCommand builds the text from
 * a snapshot of the cached state. The four row senders are shortcuts.
 */
#include "mainwindow/menus/radio_setting_sender.h"

#include "core/radio_link.h"
#include "mainwindow/bar/readouts.h"
#include "mainwindow/menus/radio_settings.h"

namespace mainwindow {

void SendRadioSetting(OptionsAction action, int row, bool checked) {
    core::RadioLink& link = core::RadioLink::Instance();
    const RadioSettingRule rule = RadioSettingRuleOf(action);
    if (rule.needsConnection && !link.connected) {
        return;
    }
    // No command comes back for an action with no command or a row out of range, and then nothing
    // is sent.
    const auto command = RadioSettingCommand(action, Snapshot(link.State()), row, checked);
    if (!command) {
        return;
    }
    if (rule.pausesPolling) {
        SendPausingPolls(*command);
    } else {
        link.SendCommand(*command);
    }
}

void SendRoofingFilter(int row) {
    SendRadioSetting(OptionsAction::RoofingFilter, row, false);
}

void SendAttenuator(int row) {
    SendRadioSetting(OptionsAction::Attenuator, row, false);
}

void SendPreamp(int row) {
    SendRadioSetting(OptionsAction::Preamp, row, false);
}

void SendAgc(int row) {
    SendRadioSetting(OptionsAction::Agc, row, false);
}

void SendPausingPolls(const std::string& command) {
    core::RadioLink& link = core::RadioLink::Instance();
    // pollPaused is true only for the duration of the SendCommand call.
    link.pollPaused = true;
    link.SendCommand(command);
    link.pollPaused = false;
}

}  // namespace mainwindow
