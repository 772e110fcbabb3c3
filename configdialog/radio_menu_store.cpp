/*
 * Reads and writes the Radio Menu page's group list and each group's stored command rows through
 * the shared ConfigStore instance. ReadMenuGroups offers the default group first and then every
 * numbered group found in externals. ReadGroupMenuCommands returns a group's rows in row-number
 * order. SaveGroupMenuCommands replaces those rows inside one store transaction, and refuses a
 * non-default group that no externals row carries.
 */
#include "configdialog/radio_menu_store.h"

#include "configdialog/store_rows.h"
#include "core/config_store.h"
#include "core/radio_state.h"
#include "mainwindow/app_groups.h"

namespace configdialog {

namespace {

core::ConfigStore& Store() {
    return core::ConfigStore::Instance();
}

}  // namespace

std::vector<MenuGroup> ReadMenuGroups() {
    std::vector<MenuGroup> groups{
        {mainwindow::kDefaultAppGroup, std::string(mainwindow::kDefaultAppGroupLabel)}};
    // DISTINCT covers both columns, so one number given different names in two configurations
    // appears twice. A failed query leaves only the default entry.
    for (const core::ConfigRow& row :
         Store().Query("SELECT DISTINCT group_no, group_name FROM externals WHERE group_no >= 0 "
                       "ORDER BY group_no")) {
        const int number = core::ParseIntOrZero(ColumnText(row, "group_no"));
        // A row named "Digital" with number 2 gives the label "Digital (2)".
        groups.push_back(
            {number, ColumnText(row, "group_name") + " (" + std::to_string(number) + ")"});
    }
    return groups;
}

std::vector<std::string> ReadGroupMenuCommands(int group) {
    std::vector<std::string> commands;
    // The statement the group's activation replays.
    for (const core::ConfigRow& row :
         Store().Query(std::string(mainwindow::kGroupCommandsSql), {std::to_string(group)})) {
        // A missing or NULL radio_cmd reads as empty text and is still kept, so index i stays row
        // i.
        commands.push_back(ColumnText(row, "radio_cmd"));
    }
    return commands;
}

GroupSave SaveGroupMenuCommands(int group, const std::vector<std::string>& commands) {
    const std::string groupText = std::to_string(group);
    // This is set only when the count is zero, which lets a missing group be told apart from a
    // store failure.
    bool missing = false;
    // Checked inside the transaction, so the group cannot go between the check and the rows.
    const bool saved = Store().InTransaction([&](core::ConfigStore::Transaction& store) {
        if (group != mainwindow::kDefaultAppGroup) {
            const auto found =
                store.Query("SELECT COUNT(*) AS n FROM externals WHERE group_no=?", {groupText});
            // COUNT(*) always yields one row, so an empty result means the query itself failed;
            // that is reported as Failed.
            if (found.empty()) {
                return false;
            }
            if (ColumnText(found.front(), "n") == "0") {
                missing = true;
                return false;
            }
        }
        // Deleting first drops rows past the new list's end; any failure after this returns false,
        // and the whole delete is rolled back.
        if (!store.Execute("DELETE FROM ext_cmd_list WHERE ext_number=?", {groupText})) {
            return false;
        }
        // Rows are numbered 0, 1, 2... in vector order. An empty vector leaves the group with no
        // rows.
        for (std::size_t number = 0; number < commands.size(); ++number) {
            if (!store.Execute(
                    "INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?,?,?)",
                    {groupText, std::to_string(number), commands[number]})) {
                return false;
            }
        }
        return true;
    });
    if (saved) {
        return GroupSave::Saved;
    }
    return missing ? GroupSave::NoSuchGroup : GroupSave::Failed;
}

}  // namespace configdialog
