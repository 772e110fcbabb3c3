/*
 * Tests the helpers that turn stored rows, each a map of column name to text, into the app-group
 * menu, the AG command selecting a group, a group's radio commands and the programs to start.
 * Unreadable numbers read as 0, and rows with empty commands or no program file name are left out.
 */
#include "core/app_groups.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// A row with a missing or unreadable group_no becomes group 0, and one without a name gets empty
// text. Rows keep their stored order, Default with -1 comes last, and the item whose number equals
// the active one is marked.
TEST(AppGroupMenu, GroupsInTheirOrderThenDefaultMarkingTheActiveOne) {
    const std::vector<TextRow> rows{{{"group_no", "0"}, {"group_name", "RTTY"}},
                                    {{"group_no", "2"}, {"group_name", "Digital"}},
                                    {{"group_no", "x"}},
                                    {{"group_name", "No number"}}};
    EXPECT_EQ(AppGroupMenu(rows, 2), (std::vector<AppGroupItem>{{0, "RTTY", false},
                                                                {2, "Digital", true},
                                                                {0, "", false},
                                                                {0, "No number", false},
                                                                {-1, "Default", false}}));
    EXPECT_EQ(AppGroupMenu({}, -1), (std::vector<AppGroupItem>{{-1, "Default", true}}));
    // A group that is no longer listed marks nothing.
    EXPECT_EQ(AppGroupMenu(rows, 7).back(), (AppGroupItem{-1, "Default", false}));
}

TEST(ActiveGroupCommand, AgWithTheNumber) {
    EXPECT_EQ(ActiveGroupCommand(2), "AG2");
    EXPECT_EQ(ActiveGroupCommand(-1), "AG-1");
    EXPECT_EQ(ActiveGroupCommand(0), "AG0");
}

TEST(GroupCommands, StoredOrderWithoutEmptyOnes) {
    EXPECT_EQ(
        GroupCommands(
            {{{"radio_cmd", "EX0101010"}}, {{"radio_cmd", ""}}, {}, {{"radio_cmd", "EX0301012"}}}),
        (std::vector<std::string>{"EX0101010", "EX0301012"}));
}

// Rows whose path gives no file name (empty, missing or ending in a separator) are dropped. A bad
// wait reads as 0 and a negative one is kept. start_minimized is true for 1 or 2 but not for 0,
// yes or nothing. The single non-ASCII path byte comes back in its two-byte UTF-8 form.
TEST(StartPlan, ProgramsWithTheirFileNamesWaitsAndMinimisedFlags) {
    const std::vector<TextRow> rows{
        {{"app_path", "/opt/fldigi/bin/fldigi"},
         {"wait_after_start", "3"},
         {"start_minimized", "1"}},
        {{"app_path", ""}, {"wait_after_start", "9"}},
        {{"app_path", "/opt/wsjtx/"}, {"wait_after_start", "9"}},
        {{"app_path", "C:\\Program Files\\JTDX\\jtdx.exe"},
         {"wait_after_start", "-2"},
         {"start_minimized", "0"}},
        {{"app_path", "logger"}, {"wait_after_start", "soon"}, {"start_minimized", "yes"}},
        {{"wait_after_start", "9"}},
        {{"app_path", "/usr/bin/flrig"}, {"start_minimized", "2"}},
        // As a Windows program stores it, in the code page.
        {{"app_path", "C:\\Funkger\xE4te\\x.exe"}, {"wait_after_start", "0"}},
    };
    EXPECT_EQ(StartPlan(rows),
              (std::vector<AppStart>{{"/opt/fldigi/bin/fldigi", "fldigi", 3, true},
                                     {"C:\\Program Files\\JTDX\\jtdx.exe", "jtdx.exe", -2, false},
                                     {"logger", "logger", 0, false},
                                     {"/usr/bin/flrig", "flrig", 0, true},
                                     {"C:\\Funkger\xC3\xA4te\\x.exe", "x.exe", 0, false}}));
}

// The name is the text after the last / or \, with mixed separators allowed, or after a leading
// drive letter and colon; a colon after a digit or further along the path stays part of the name.
TEST(ProgramFileName, AfterTheLastSeparatorOrTheDrive) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/usr/bin/flrig", "flrig"},
        {"C:\\Ham\\N1MM.exe", "N1MM.exe"},
        {"C:N1MM.exe", "N1MM.exe"},
        {"D:/mixed\\sep/x", "x"},
        {"plain", "plain"},
        {"/usr/bin/", ""},
        {"C:", ""},
        {"", ""},
        {"/opt/my:app", "my:app"},
        {"1:odd", "1:odd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramFileName(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace core
