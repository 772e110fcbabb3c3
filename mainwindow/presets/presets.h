#pragma once

#include <string>
#include <vector>

// The mode buttons' contents in the database: the visible modes, each mode's presets and a
// preset's commands.
namespace mainwindow {

struct PresetItem {
    std::string text;  // "20M: FT8"
    int rowNo = 0;
    std::string name;
};

// Names of the modes shown on the bar, in `number` order.
std::vector<std::string> VisibleModeNames();
// The presets of one mode by ascending frequency.
std::vector<PresetItem> PresetsOfMode(const std::string& mode);
// The commands of a preset in their stored order.
std::vector<std::string> PresetCommands(int rowNo);
// Deletes the preset; its commands go with it (the schema's cascade).
bool DeletePresetRow(int rowNo);

// Sends the preset's commands on a worker thread, 50 ms apart with polling paused; no
// connection test (sends on a dropped link have no effect).
void StartPresetRecall(int rowNo);

}  // namespace mainwindow
