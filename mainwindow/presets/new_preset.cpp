/*
 * Builds a new preset: it snapshots the radio, looks up a frequency's band in freq_list, and
 * stores the preset in preferred_freq with its commands in pref_cmds. Names and modes are compared
 * decoded but stored as bytes. StoredFormOf finds the exact bytes a mode row holds, so a preset
 * lands under that key, and it finds duplicate names the same way. SavePreset runs every step in
 * one ConfigStore transaction. Flags set inside the lambda tell the caller why it returned false.
 */
#include "mainwindow/presets/new_preset.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "core/config_store.h"
#include "core/radio_link.h"
#include "core/stored_text.h"

namespace mainwindow {

namespace {

// A segment limit as stored ("14,150,000"): without its commas the whole text must be a
// number.
std::optional<std::int64_t> ParseLimit(const core::ConfigRow& row, const std::string& column) {
    // A missing column counts as no number, so BandForFrequency skips the row.
    const auto found = row.find(column);
    if (found == row.end()) {
        return std::nullopt;
    }
    std::string digits;
    // Commas are dropped wherever they stand: "14,150,000" and "1,4150000" both give 14150000.
    for (char c : found->second) {
        if (c != ',') {
            digits += c;
        }
    }
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The limit is rejected for empty text, a value too large for int64_t, or anything left after
    // the digits, as in "14.150".
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The stored bytes of the first row whose `column` shows as `shown`: a window has the text only
// decoded, and a text a Windows program stored in its code page is the same text typed.
std::optional<std::string> StoredFormOf(const std::vector<core::ConfigRow>& rows,
                                        const std::string& column, const std::string& shown) {
    for (const core::ConfigRow& row : rows) {
        const auto found = row.find(column);
        // The comparison uses the decoded text, so the returned bytes can differ from `shown`. The
        // first matching row wins.
        if (found != row.end() && core::DecodeStoredText(found->second) == shown) {
            return found->second;
        }
    }
    return std::nullopt;
}

}  // namespace

PresetSnapshot TakePresetSnapshot(core::RadioLink& link, int keptLevel) {
    const core::RadioState& state = link.State();
    PresetSnapshot radio;
    radio.vfoAHz = state.vfoAHz;
    radio.vfoBHz = state.vfoBHz;
    radio.split = state.split;
    radio.vfoAIsMain = state.vfoAIsMain;
    radio.power = state.powerSetting;
    radio.preamp = state.preamp;
    radio.attenuator = state.attenuator;
    radio.processorOn = state.processorOn;
    radio.roofingCode = state.roofingCode;
    radio.agc = state.agc;
    radio.modeMain = state.modeMain;
    radio.modeSub = state.modeSub;
    // The only value not taken from the cached state. It comes from a waiting "PL" query; if that
    // fails, keptLevel is used.
    radio.processorLevel = ProcessorLevelFromAnswer(link.Query("PL"), keptLevel);
    return radio;
}

std::string BandForFrequency(std::int64_t hz) {
    // Rows are taken in the order the query returns them, since it has no ORDER BY. Overlapping
    // segments therefore go to whichever row comes first.
    for (const core::ConfigRow& row : core::ConfigStore::Instance().Query(
             "SELECT lower_limit, upper_limit, band FROM freq_list")) {
        const auto lower = ParseLimit(row, "lower_limit");
        const auto upper = ParseLimit(row, "upper_limit");
        const auto band = row.find("band");
        // Both limits are inclusive: for a row of 14000000 to 14350000, both ends give that row's
        // band.
        if (lower && upper && band != row.end() && *lower <= hz && hz <= *upper) {
            return band->second;
        }
    }
    return "??";
}

PresetSave SavePreset(const NewPreset& preset) {
    bool duplicate = false;
    bool noRowId = false;
    const std::string storedName = core::EncodeStoredText(preset.name);
    // A false return from the lambda undoes the transaction. duplicate and noRowId record which
    // early return was taken.
    const bool stored =
        core::ConfigStore::Instance().InTransaction([&](core::ConfigStore::Transaction& store) {
            // The presets are kept under the bytes of the mode's own row.
            const std::string storedMode =
                StoredFormOf(store.Query("SELECT mode_name FROM mode"), "mode_name", preset.mode)
                    .value_or(core::EncodeStoredText(preset.mode));
            // A duplicate means the same decoded name under the same stored mode and band, so a
            // name stored in other bytes but shown the same still counts.
            if (StoredFormOf(store.Query("SELECT name FROM preferred_freq WHERE mode=? AND band=?",
                                         {storedMode, preset.band}),
                             "name", preset.name)) {
                duplicate = true;
                return false;
            }
            // freq holds VFO A's frequency as decimal text; PresetsOfMode orders a mode's menu by
            // this column.
            if (!store.Execute(
                    "INSERT INTO preferred_freq (band, mode, freq, cmd, name) VALUES (?,?,?,?,?)",
                    {preset.band, storedMode, std::to_string(preset.vfoAHz), "cmd", storedName})) {
                return false;
            }
            // Read inside the transaction, right after the insert, so it gives the new preset's
            // row number, which each command row stores in pref_col.
            const auto rows = store.Query("SELECT last_insert_rowid() AS id");
            // SQLite gives the number as decimal text; only a statement that cannot run (no
            // memory) leaves it out.
            if (rows.empty() || rows.front().count("id") == 0 || rows.front().at("id").empty()) {
                noRowId = true;
                return false;
            }
            const std::string rowNo = rows.front().at("id");
            // Commands are inserted in replay order; PresetCommands reads them back ordered by
            // row_no.
            for (const std::string& command : preset.commands) {
                if (!store.Execute("INSERT INTO pref_cmds (pref_col, cmd) VALUES (?,?)",
                                   {rowNo, command})) {
                    return false;
                }
            }
            return true;
        });
    if (stored) {
        return PresetSave::Saved;
    }
    // Each flag comes with its own early return, so at most one of the two is set.
    if (duplicate) {
        return PresetSave::Duplicate;
    }
    return noRowId ? PresetSave::NoRowId : PresetSave::Failed;
}

}  // namespace mainwindow
