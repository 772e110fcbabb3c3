/*
 * Reads and changes the preset tables through the shared ConfigStore: visible modes from mode, a
 * mode's presets from preferred_freq, and a preset's commands from pref_cmds, linked through
 * pref_col. Column turns a missing column into empty text. StartPresetRecall reads the command
 * list and hands it to SendCommandList on a detached thread.
 */
#include "mainwindow/presets/presets.h"

#include <system_error>
#include <thread>

#include "core/config_store.h"
#include "core/radio_state.h"
#include "core/stored_text.h"
#include "mainwindow/radio_server/connect_worker.h"

namespace mainwindow {

namespace {

// Gives empty text for a column the row lacks, instead of failing.
std::string Column(const core::ConfigRow& row, const std::string& name) {
    const auto found = row.find(name);
    return found == row.end() ? std::string() : found->second;
}

}  // namespace

std::vector<std::string> VisibleModeNames() {
    std::vector<std::string> names;
    for (const auto& row : core::ConfigStore::Instance().Query(
             "SELECT mode_name, y_mode FROM mode WHERE show='1' ORDER BY number")) {
        names.push_back(Column(row, "mode_name"));
    }
    return names;
}

std::vector<PresetItem> PresetsOfMode(const std::string& mode) {
    std::vector<PresetItem> presets;
    for (const auto& row : core::ConfigStore::Instance().Query(
             "SELECT band, name, row_no FROM preferred_freq WHERE mode=? ORDER BY freq", {mode})) {
        PresetItem item;
        item.name = core::DecodeStoredText(Column(row, "name"));
        // The band is used as stored and the name decoded: band "20" and name "FT8" give "20M:
        // FT8".
        item.text = Column(row, "band") + "M: " + item.name;
        item.rowNo = core::ParseIntOrZero(Column(row, "row_no"));
        presets.push_back(std::move(item));
    }
    return presets;
}

std::vector<std::string> PresetCommands(int rowNo) {
    std::vector<std::string> commands;
    for (const auto& row : core::ConfigStore::Instance().Query(
             "SELECT cmd FROM pref_cmds WHERE pref_col=? ORDER BY row_no",
             {std::to_string(rowNo)})) {
        commands.push_back(Column(row, "cmd"));
    }
    return commands;
}

bool DeletePresetRow(int rowNo) {
    return core::ConfigStore::Instance().Execute("DELETE FROM preferred_freq WHERE row_no=?",
                                                 {std::to_string(rowNo)});
}

void StartPresetRecall(int rowNo) {
    try {
        // The command list is read on the calling thread before the worker starts. After detach,
        // the worker runs on without anyone waiting for it.
        std::thread(SendCommandList, PresetCommands(rowNo)).detach();
    } catch (const std::system_error&) {
        // No thread, no recall; the polling was never paused.
    }
}

}  // namespace mainwindow
