#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_row.h"

// The tuning carrier and the CW identification after it, without a window or a link: the
// settings a Tune press reads, the commands of each step with the pauses between them, and how
// long the radio takes to send the call sign.
namespace mainwindow {

// CW length of each character in dot units, by the first character of its `morse` row.
using MorseUnits = std::map<char, int>;

struct TuneSettings {
    std::string tunePower = "010";  // three characters, sent after "PC"
    int tunerType = 0;              // use_internal_tuner; see RefusesTune
    std::string callSign;           // blanks trimmed; empty sends no identification
    MorseUnits morseUnits;
};

// What a press saved from the radio-state cache, for the restore after the carrier. 0 for
// power or mode means none had been read yet.
struct SavedRadio {
    int savedPower = 0;
    int savedMode = 0;  // a mode character
    int savedBreakIn = 0;
    bool savedSplit = false;
};

// One command and the pause after it. A command marked afterAccepted goes out only when the
// link accepted the one before it; otherwise it is left out with its pause.
struct TimedCommand {
    std::string command;
    int pauseMs = 0;
    bool afterAccepted = false;

    bool operator==(const TimedCommand&) const = default;
};
using CommandSequence = std::vector<TimedCommand>;

inline constexpr std::string_view kTuneSettingsSql =
    "SELECT tune_power, use_internal_tuner, call_sign FROM configuration WHERE entry=?";
inline constexpr std::string_view kMorseSql = "SELECT character, units FROM morse";

// The queries whose answers the identification saves and puts back afterwards.
inline constexpr std::string_view kKeyerSpeedQuery = "KS";
inline constexpr std::string_view kKeyerMessageQuery = "KM5";
inline constexpr std::string_view kIdMenuQuery = "EX020210";

// Takes the first row of kTuneSettingsSql into `settings`: a tune power that is unreadable or
// outside the radio's 5 to 100 W gives "010", an unreadable tuner type keeps the previous one.
// No row changes nothing.
void ApplyTuneSettingsRows(TuneSettings& settings, const std::vector<core::TextRow>& rows);

// Rows of kMorseSql; units that are no number count 7, a later row of the same first character
// replaces an earlier one.
MorseUnits MorseUnitsFromRows(const std::vector<core::TextRow>& rows);

// The internal tuner (1) and ATAS (2) tune themselves, so the Tune button does nothing; it
// keys the carrier for an external tuner (0).
bool RefusesTune(int tunerType);

// Whether the tune ends with the identification: a call sign the keyer memory can hold
// (core::CheckCallSign). Any other (an imported database may hold one) is left out whole, so
// the radio never plays what its memory held before, and the restore follows at once.
bool SendsIdentification(std::string_view callSign);

// The time the radio takes to send the call sign at 35 words per minute, plus half a second:
// the characters' units (7 for one not in the table, case counts) and 3 between characters,
// at 1.2 / 35 s a unit. "ET" takes 740 ms.
int CallSignSendMs(std::string_view callSign, const MorseUnits& units);

// Before the key goes down: tune power, CW-U on the transmitting side, break-in on.
CommandSequence CarrierStartCommands(std::string_view tunePower, bool split);

// After the key came up: power, break-in and mode as they were at the press. Power and mode
// are left alone when none had been read.
CommandSequence RestoreCommands(const SavedRadio& saved);

// The radio's answers to the three identification queries; empty text for a failed query.
struct IdAnswers {
    std::string keyerSpeed;
    std::string keyerMessage;
    std::string idMenu;
};

// "de " and the call sign from keyer memory 5 at 35 words per minute, then speed, memory and
// menu as they were. Memory 5 is played only after its write was accepted, so a call sign the
// link refuses never keys what the memory held before. Empty when the keyer speed or memory 5
// could not be read: what cannot be put back is not changed.
CommandSequence IdentificationCommands(std::string_view callSign, const MorseUnits& units,
                                       const IdAnswers& answers);

}  // namespace mainwindow
