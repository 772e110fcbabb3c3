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
    for (const core::ConfigRow& row :
         Store().Query("SELECT DISTINCT group_no, group_name FROM externals WHERE group_no >= 0 "
                       "ORDER BY group_no")) {
        const int number = core::ParseIntOrZero(ColumnText(row, "group_no"));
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
        commands.push_back(ColumnText(row, "radio_cmd"));
    }
    return commands;
}

bool SaveGroupMenuCommands(int group, const std::vector<std::string>& commands) {
    const std::string groupText = std::to_string(group);
    std::vector<core::SqlStatement> statements{
        {"DELETE FROM ext_cmd_list WHERE ext_number=?", {groupText}}};
    for (std::size_t number = 0; number < commands.size(); ++number) {
        statements.push_back(
            {"INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?,?,?)",
             {groupText, std::to_string(number), commands[number]}});
    }
    return Store().ExecuteInTransaction(statements);
}

}  // namespace configdialog
