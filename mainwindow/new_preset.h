#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/preset_commands.h"

namespace core {
class RadioLink;
}

// A new preset from the radio's present state, stored in the configuration store.
namespace mainwindow {

// The cached radio state and the speech processor level, which the link asks for with "PL"
// (waiting for the answer); `keptLevel` stays when that query fails.
PresetSnapshot TakePresetSnapshot(core::RadioLink& link, int keptLevel);

// The band of the first band segment of any licence class holding the frequency (limits
// inclusive), "??" when none does. Rows whose limits are no numbers are skipped.
std::string BandForFrequency(std::int64_t hz);

struct NewPreset {
    std::string mode;  // a mode_name of the mode table
    std::string band;
    std::string name;
    std::int64_t vfoAHz = 0;
    std::vector<std::string> commands;  // in replay order
};

enum class PresetSave {
    Saved,
    Duplicate,  // the mode has a preset of that name on that band already
    Failed,     // nothing was stored
    NoRowId,    // the new row's number could not be read back; nothing was stored
};

// Stores the preset and its commands in one transaction: either all of it or nothing, so a
// failure never leaves a preset without commands behind to block its name.
PresetSave SavePreset(const NewPreset& preset);

}  // namespace mainwindow
