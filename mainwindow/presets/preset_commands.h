#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a new preset stores: the radio's state as the preset dialog took it, the operator's
// choices of what to keep, and the command list built from both, in replay order.
namespace mainwindow {

// The radio as the dialog took it, at opening and at each Reset Defaults; it does not follow
// the radio while the dialog is open. Mode and roofing cells hold character codes.
struct PresetSnapshot {
    std::int64_t vfoAHz = 0;
    std::int64_t vfoBHz = 0;
    int split = 0;
    int vfoAIsMain = 1;
    int power = 100;
    int preamp = 0;
    int attenuator = 0;
    int processorOn = 0;
    // Read with "PL", which no poll asks for; kept when that query fails.
    int processorLevel = 50;
    int roofingCode = 0;  // 0: never read
    int agc = 4;
    int modeMain = '2';
    int modeSub = '2';
};

// The dialog's check boxes.
struct PresetChoices {
    bool makeVfoAMain = true;  // "On Save make VFO A main, VFO B sub"
    bool swap = false;         // "Swap VFO A and B on Save"
    bool saveVfoA = true;
    bool saveVfoB = true;
    bool saveSplit = true;
    bool savePower = true;
    bool savePreampAtt = true;
    bool saveRoofing = true;
    bool saveAgc = true;
    bool saveProcessor = true;
};

// Every box checked; Swap when VFO B is the main VFO, so the main VFO's frequency is stored as
// VFO A's.
PresetChoices DefaultPresetChoices(const PresetSnapshot& radio);

// The frequency of the main VFO, which names a new preset.
std::int64_t MainVfoHz(const PresetSnapshot& radio);

// The speech processor belongs to a preset only when the transmit mode (the sub mode in
// split, else the main mode) is LSB or USB.
bool ProcessorApplies(const PresetSnapshot& radio);

// The commands in replay order: VFO selection, split, modes, frequencies, AGC, power, preamp
// and attenuator, speech processor, roofing filter. A mode or roofing filter never read (0) is
// left out: its command would carry no code.
std::vector<std::string> BuildPresetCommands(const PresetSnapshot& radio,
                                             const PresetChoices& choices);

// "---" for 0 or less, else the digits with "," before every third one from the right.
std::string FormatPresetFrequency(std::int64_t hz);

// The level in an answer to "PL" ("PL050"), or `kept` when the answer is too short or holds
// no number there.
int ProcessorLevelFromAnswer(std::string_view answer, int kept);

// The warning for a name the mode already has on that band.
std::string DuplicatePresetText(std::string_view name, std::string_view mode,
                                std::string_view band);

}  // namespace mainwindow
