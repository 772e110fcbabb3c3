#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text_row.h"

// App groups of the configuration, without a window or a link: the Active App Group submenu,
// the command that tells the radio server which group is active, and what activating a group
// replays and starts.
namespace core {

// The "Default" entry: no app group.
inline constexpr int kDefaultAppGroup = -1;
inline constexpr std::string_view kDefaultAppGroupLabel = "Default";

inline constexpr std::string_view kAppGroupsSql =
    "SELECT group_no, group_name FROM externals WHERE config_no=? AND group_no >= 0 "
    "ORDER BY group_no";
inline constexpr std::string_view kGroupCommandsSql =
    "SELECT radio_cmd FROM ext_cmd_list WHERE ext_number=? ORDER BY number";
inline constexpr std::string_view kGroupAppsSql =
    "SELECT app_name, app_path, wait_after_start, start_minimized FROM external_apps "
    "WHERE group_no=? AND config_no=? ORDER BY start_order";

struct AppGroupItem {
    int groupNo = 0;
    std::string label;
    bool marked = false;

    bool operator==(const AppGroupItem&) const = default;
};

// One program to start, in start order.
struct AppStart {
    std::string path;
    std::string name;  // the executable's file name, for finding it running
    int waitSeconds = 0;
    bool minimized = false;

    bool operator==(const AppStart&) const = default;
};

// The submenu from rows of kAppGroupsSql in their order, then "Default" last; the item of the
// active group is marked. A group number that is no number reads 0.
std::vector<AppGroupItem> AppGroupMenu(const std::vector<TextRow>& rows, int activeGroup);

// "AG" and the group number: AG2, AG-1.
std::string ActiveGroupCommand(int groupNo);

// Rows of kGroupCommandsSql in their order, empty commands left out.
std::vector<std::string> GroupCommands(const std::vector<TextRow>& rows);

// Rows of kGroupAppsSql in their order; a row without a path, or whose path ends in a
// separator, starts nothing. A wait that is no number reads 0; a start_minimized other than 0
// starts the program minimised, one that is no number does not.
std::vector<AppStart> StartPlan(const std::vector<TextRow>& rows);

// What follows the last "\" or "/" of a path, or its drive prefix ("C:").
std::string ProgramFileName(std::string_view path);

// The log line of a group's program that could not be started, in the radio server's manner:
// "[app_group] Could not start PATH: WHY".
std::string StartFailureLine(std::string_view path, std::string_view why);

}  // namespace core
