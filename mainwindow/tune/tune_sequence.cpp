/*
 * Builds the settings and command lists the tune uses, without talking to the radio. It reads tune
 * power, tuner type and call sign from a configuration row and Morse lengths from a table. From
 * these it composes the carrier start, restore and identification sequences, each a list of a
 * command, a pause after it, and whether it depends on the previous send being accepted.
 */
#include "mainwindow/tune/tune_sequence.h"

#include <cstdio>

#include "core/call_sign.h"
#include "core/decimal_text.h"

namespace mainwindow {

namespace {

// Used when tune_power is unreadable or outside kMinTunePower..kMaxTunePower.
constexpr int kDefaultTunePower = 10;
// The radio's own range in watts; "PC" takes three digits, so a stored 1000 or -5 would reach
// it as "PC100" or "PC-05".
constexpr int kMinTunePower = 5;
constexpr int kMaxTunePower = 100;
// Units for a character missing from the Morse table or with unreadable units.
constexpr int kUnknownCharacterUnits = 7;
constexpr int kCharacterGapUnits = 3;
// One unit at 35 words per minute is 1.2 / 35 s = 240 / 7 ms.
constexpr int kUnitNumeratorMs = 240;
// For example, 20 units take 20 * 240 / 7 = 685 ms after integer division.
constexpr int kUnitDenominator = 7;
constexpr int kIdTailMs = 500;

// Pauses in milliseconds after a command, so the radio has taken one change before the next
// arrives.
constexpr int kModeSettleMs = 100;
constexpr int kBreakInSettleMs = 100;
constexpr int kKeyerStepMs = 50;
constexpr int kMessageStoreMs = 100;
constexpr int kTransmitOffMs = 50;

// Only a missing column gives the fallback; a present but empty value comes back empty.
std::string Column(const core::TextRow& row, const std::string& name, const std::string& missing) {
    const auto found = row.find(name);
    return found == row.end() ? missing : found->second;
}

// Only spaces are trimmed: "  K1ABC " gives "K1ABC", and a text of spaces alone gives empty.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ThreeDigits(int value) {
    char text[16];
    // Zero-padded to three digits: 5 gives "005" and 50 gives "050".
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

// The answer after its command echo; none when the query failed (an empty answer) or nothing
// follows the echo.
std::optional<std::string> ValueAfter(std::string_view answer, std::string_view query) {
    // An answer no longer than the echo means either an empty answer or the echo alone.
    if (answer.size() <= query.size()) {
        return std::nullopt;
    }
    return std::string(answer.substr(query.size()));
}

}  // namespace

// No rows leaves the settings as they were, and only the first row counts. tune_power 150 or "abc"
// gives "010", 50 gives "050", and a missing column reads as "10". An unreadable tuner type keeps
// the previous value.
void ApplyTuneSettingsRows(TuneSettings& settings, const std::vector<core::TextRow>& rows) {
    if (rows.empty()) {
        return;
    }
    const core::TextRow& row = rows.front();
    const auto stored = core::ParseDecimalInt(Column(row, "tune_power", "10"));
    const bool takes = stored && *stored >= kMinTunePower && *stored <= kMaxTunePower;
    settings.tunePower = ThreeDigits(takes ? *stored : kDefaultTunePower);
    if (const auto tuner = core::ParseDecimalInt(Column(row, "use_internal_tuner", "0"))) {
        settings.tunerType = *tuner;
    }
    settings.callSign = TrimBlanks(Column(row, "call_sign", ""));
}

MorseUnits MorseUnitsFromRows(const std::vector<core::TextRow>& rows) {
    MorseUnits units;
    for (const core::TextRow& row : rows) {
        const std::string character = Column(row, "character", "");
        if (character.empty()) {
            continue;
        }
        // Keyed by the first character only, so a later row with the same first character
        // overwrites an earlier one.
        units[character.front()] =
            core::ParseDecimalInt(Column(row, "units", "")).value_or(kUnknownCharacterUnits);
    }
    return units;
}

bool RefusesTune(int tunerType) {
    return tunerType == 1 || tunerType == 2;
}

bool SendsIdentification(std::string_view callSign) {
    return !callSign.empty() && core::CheckCallSign(callSign) == core::CallSignCheck::Sendable;
}

// Example with K=9, 1=17 and A=5 units: "K1A" is 31 units plus 2 gaps of 3, so 37 units. That
// gives 37 * 240 / 7 = 1268 ms, plus 500 = 1768 ms. long keeps the product from overflowing int.
int CallSignSendMs(std::string_view callSign, const MorseUnits& units) {
    long total = 0;
    for (const char character : callSign) {
        const auto found = units.find(character);
        total += found == units.end() ? kUnknownCharacterUnits : found->second;
    }
    if (callSign.size() > 1) {
        total += kCharacterGapUnits * static_cast<long>(callSign.size() - 1);
    }
    return kIdTailMs + static_cast<int>(total * kUnitNumeratorMs / kUnitDenominator);
}

CommandSequence CarrierStartCommands(std::string_view tunePower, bool split) {
    return {
        {"PC" + std::string(tunePower), 0},
        {split ? "MD13" : "MD03", kModeSettleMs},
        {"BI1", kBreakInSettleMs},
    };
}

CommandSequence RestoreCommands(const SavedRadio& saved) {
    // TX0 goes first with its pause. A saved power or mode of 0 is left out, while break-in is
    // always sent.
    CommandSequence commands{{"TX0", kTransmitOffMs}};
    if (saved.savedPower != 0) {
        commands.push_back({"PC" + ThreeDigits(saved.savedPower), 0});
    }
    commands.push_back({"BI" + std::to_string(saved.savedBreakIn), 0});
    if (saved.savedMode != 0) {
        commands.push_back(
            {std::string(saved.savedSplit ? "MD1" : "MD0") + static_cast<char>(saved.savedMode),
             0});
    }
    return commands;
}

CommandSequence IdentificationCommands(std::string_view callSign, const MorseUnits& units,
                                       const IdAnswers& answers) {
    // Without a speed answer or a memory answer, the result is empty, so nothing the radio holds
    // is overwritten without a way to put it back.
    const auto speed = ValueAfter(answers.keyerSpeed, kKeyerSpeedQuery);
    // Memory 5 may be read as empty ("KM5"), which still counts as read.
    const bool messageRead = answers.keyerMessage.size() >= kKeyerMessageQuery.size();
    if (!speed || !messageRead) {
        return {};
    }
    const std::string message = answers.keyerMessage.substr(kKeyerMessageQuery.size());
    const std::string menu = ValueAfter(answers.idMenu, kIdMenuQuery).value_or("0");

    // Order: menu off, speed 35 to match the unit timing, memory 5 written, "KYA" played only if
    // that write was accepted, then the old speed.
    CommandSequence commands{
        {std::string(kIdMenuQuery) + "0", kKeyerStepMs},
        {"KS035", kKeyerStepMs},
        {"KM5de " + std::string(callSign), kMessageStoreMs},
        {"KYA", CallSignSendMs(callSign, units), true},
        {"KS" + *speed, kKeyerStepMs},
    };
    if (message.empty()) {
        // An empty memory is not written back; its pause is added to the speed step instead.
        commands.back().pauseMs += kKeyerStepMs;
    } else {
        commands.push_back({"KM5" + message, kKeyerStepMs});
    }
    commands.push_back({std::string(kIdMenuQuery) + menu, 0});
    return commands;
}

}  // namespace mainwindow
