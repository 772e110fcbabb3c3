#pragma once

#include <string>
#include <vector>

// The Radio Menu page's statements: the groups it can store settings under, and a group's
// stored `ext_cmd_list` rows, which activating the group replays.
namespace configdialog {

struct MenuGroup {
    int number = 0;     // `group_no`; -1 is "Default"
    std::string label;  // "Digital (2)"
};

// "Default" first, then the app groups of every configuration by number. A group number that
// is no number counts as 0.
std::vector<MenuGroup> ReadMenuGroups();

// The group's stored commands by row number; a missing command reads as empty text.
std::vector<std::string> ReadGroupMenuCommands(int group);

enum class GroupSave {
    Saved,
    NoSuchGroup,  // no configuration has an app group of that number: nothing was written
    Failed,       // the old rows stay
};
// Replaces the group's rows with these, numbered from 0 in order, in one transaction: a reader
// sees the old set or the new one, and a failure leaves the old one. "Default" (-1) always
// takes them; any other group only while some configuration has it, so that no rows wait
// under a deleted group's number for the next group given it.
GroupSave SaveGroupMenuCommands(int group, const std::vector<std::string>& commands);

}  // namespace configdialog
