/*
 * Maps the mode table to ModeVisRow lists and back. It also decides, from adding mode, the
 * selection and the rows, which page controls are enabled. Saving deletes every row and inserts
 * the list anew within one transaction.
 */
#include "configdialog/mode_visibility.h"

#include <algorithm>

#include "configdialog/store_rows.h"
#include "core/config_store.h"
#include "core/radio_state.h"

namespace configdialog {

std::vector<ModeVisRow> ReadModeTable() {
    std::vector<ModeVisRow> rows;
    for (const core::ConfigRow& row : core::ConfigStore::Instance().Query(
             "SELECT mode_name, show, y_mode, perm FROM mode ORDER BY number")) {
        // Any show value but "0", an empty one included, counts as shown; perm is set only when
        // the value is exactly "1".
        rows.push_back({ColumnText(row, "mode_name"), ColumnText(row, "show") != "0",
                        ColumnText(row, "y_mode"), ColumnText(row, "perm") == "1"});
    }
    return rows;
}

bool SaveModeRows(const std::vector<ModeVisRow>& rows) {
    // The highest number is read inside the transaction: one wait for a locked file, not two.
    return core::ConfigStore::Instance().InTransaction([&](core::ConfigStore::Transaction& store) {
        // The numbers grow with every save; only their order matters.
        int number = 1;
        const auto highest = store.Query("SELECT MAX(number) FROM mode");
        // When the text read is empty, as MAX gives for an empty table, numbering starts at 1. If
        // the highest stored number is 12, three rows are numbered 13, 14 and 15.
        if (!highest.empty()) {
            const std::string stored = ColumnText(highest.front(), "MAX(number)");
            if (!stored.empty()) {
                number = core::ParseIntOrZero(stored) + 1;
            }
        }
        if (!store.Execute("DELETE FROM mode")) {
            return false;
        }
        for (const ModeVisRow& row : rows) {
            if (!store.Execute(
                    "INSERT INTO mode (number, mode_name, y_mode, show, mode_code, "
                    "perm) VALUES (?,?,?,?,?,?)",
                    {std::to_string(number++), row.name, row.yMode, row.shown ? "1" : "0",
                     ModeCodeOf(row.yMode), row.perm ? "1" : "0"})) {
                return false;
            }
        }
        return true;
    });
}

std::string ModeCodeOf(std::string_view yMode) {
    // "5" gives "5", while "12" and an empty code both give "0".
    return yMode.size() == 1 ? std::string(yMode) : "0";
}

bool IsModeNameTaken(const std::vector<ModeVisRow>& rows, std::string_view name) {
    return std::any_of(rows.begin(), rows.end(),
                       [name](const ModeVisRow& row) { return row.name == name; });
}

ModeVisEnables ModeVisControlStates(bool adding, std::optional<std::size_t> selected,
                                    const std::vector<ModeVisRow>& rows) {
    ModeVisEnables enables;
    if (adding) {
        enables.accept = enables.discard = enables.editor = true;
        return enables;
    }
    const bool any = selected.has_value();
    enables.show = enables.hide = enables.shiftUp = enables.shiftDown = any;
    enables.add = !any;
    // Show, Hide and both shifts are enabled with any selection, even on the first or last row,
    // where MoveModeRow then does nothing. Delete also needs an index within the rows and a row
    // that is not perm.
    enables.remove = any && *selected < rows.size() && !rows[*selected].perm;
    return enables;
}

}  // namespace configdialog
