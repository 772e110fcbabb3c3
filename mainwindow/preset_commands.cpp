/*
 * Turns a PresetSnapshot and the dialog's PresetChoices into the command texts a preset stores,
 * and formats the texts the preset dialog shows. BuildPresetCommands builds each command from a
 * fixed prefix plus a mode code character, a printf-formatted number or a zero-padded frequency,
 * using the helpers below. Every function works from its arguments alone and keeps no state.
 */
#include "mainwindow/preset_commands.h"

#include <cstdio>

#include "mainwindow/decimal_text.h"
#include "mainwindow/display_text.h"
#include "mainwindow/frequency_entry.h"

namespace mainwindow {

namespace {

// Mode cells hold character codes, so these compare directly with modeMain and modeSub.
constexpr int kLsb = '1';
constexpr int kUsb = '2';

std::string WithCode(std::string_view command, int code) {
    std::string text(command);
    // The code is appended as a single character: "MD0" with code '2' gives "MD02".
    text += static_cast<char>(code);
    return text;
}

std::string WithNumber(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FrequencyCommand(std::string_view command, std::int64_t hz) {
    char digits[32];
    // Zero-padded to at least nine digits: 14074000 gives "014074000", so the command reads
    // "FA014074000".
    std::snprintf(digits, sizeof digits, "%09lld", static_cast<long long>(hz));
    return std::string(command) + digits;
}

}  // namespace

PresetChoices DefaultPresetChoices(const PresetSnapshot& radio) {
    PresetChoices choices;
    // A main VFO B turns Swap on, so on replay its frequency goes out under "FA".
    choices.swap = radio.vfoAIsMain == 0;
    return choices;
}

std::int64_t MainVfoHz(const PresetSnapshot& radio) {
    return radio.vfoAIsMain != 0 ? radio.vfoAHz : radio.vfoBHz;
}

bool ProcessorApplies(const PresetSnapshot& radio) {
    // In split the sub side's mode decides, whatever the main mode is.
    const int transmitMode = radio.split != 0 ? radio.modeSub : radio.modeMain;
    return transmitMode == kLsb || transmitMode == kUsb;
}

std::vector<std::string> BuildPresetCommands(const PresetSnapshot& radio,
                                             const PresetChoices& choices) {
    std::vector<std::string> commands;
    commands.push_back(choices.makeVfoAMain ? "VS0" : "VS1");
    commands.push_back(radio.split != 0 ? "ST1" : "ST0");
    const auto addMode = [&](std::string_view command, int code) {
        // A code of 0 means never read, so no command is added for it.
        if (code != 0) {
            commands.push_back(WithCode(command, code));
        }
    };
    // Split keeps both modes, and only when Save Split is checked. Without split, one MD0 carries
    // the mode of whichever VFO is main.
    if (radio.split != 0) {
        if (choices.saveSplit) {
            addMode("MD0", radio.modeMain);
            addMode("MD1", radio.modeSub);
        }
    } else {
        addMode("MD0", radio.vfoAIsMain != 0 ? radio.modeMain : radio.modeSub);
    }
    if (choices.saveVfoA) {
        // With swap, VFO A's frequency goes out under FB and VFO B's under FA.
        commands.push_back(FrequencyCommand(choices.swap ? "FB" : "FA", radio.vfoAHz));
    }
    if (choices.saveVfoB) {
        commands.push_back(FrequencyCommand(choices.swap ? "FA" : "FB", radio.vfoBHz));
    }
    if (choices.saveAgc) {
        commands.push_back(WithNumber("GT0%d", radio.agc));
    }
    if (choices.savePower) {
        commands.push_back(WithNumber("PC%03d", radio.power));
    }
    if (choices.savePreampAtt) {
        commands.push_back(WithNumber("PA0%d", radio.preamp));
        commands.push_back(WithNumber("RA0%d", radio.attenuator));
    }
    if (choices.saveProcessor && ProcessorApplies(radio)) {
        commands.push_back(WithNumber("PR0%d", radio.processorOn));
        commands.push_back(WithNumber("PL%03d", radio.processorLevel));
    }
    if (choices.saveRoofing && radio.roofingCode != 0) {
        commands.push_back(WithCode("RF0", radio.roofingCode));
    }
    return commands;
}

std::string FormatPresetFrequency(std::int64_t hz) {
    if (hz <= 0) {
        return "---";
    }
    return GroupThousands(std::to_string(hz));
}

int ProcessorLevelFromAnswer(std::string_view answer, int kept) {
    constexpr std::size_t kValueAt = 2;  // after "PL"
    // An answer of three characters or fewer, such as "PL" or "PL5", keeps `kept`. "PL050" passes
    // "050" to the parser.
    if (answer.size() <= kValueAt + 1) {
        return kept;
    }
    return ParseDecimalInt(answer.substr(kValueAt)).value_or(kept);
}

std::string DuplicatePresetText(std::string_view name, std::string_view mode,
                                std::string_view band) {
    std::string text = "A preset named '";
    // The name and mode are shortened for display; the band is used whole.
    text += CutForDisplay(name);
    text += "' already exists for ";
    text += CutForDisplay(mode);
    text += " on ";
    text += band;
    text += "M.";
    return text;
}

}  // namespace mainwindow
