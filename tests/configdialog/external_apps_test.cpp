// The External Apps page's rules for stored waits, flags and numbers, and an app's name.
#include "configdialog/external_apps.h"

#include <gtest/gtest.h>

namespace {

using namespace configdialog;

TEST(ExternalApps, NameIsTheFileNameWithoutFolderAndExtension) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/usr/bin/fldigi", "fldigi"},
        {"/opt/wsjtx/wsjtx-2.6.AppImage", "wsjtx-2.6"},
        {"/home/op/My Apps/js8call.sh", "js8call"},
        {"/home/jörg/Funk/été.sh", "été"},  // UTF-8 in, UTF-8 out
        {"flrig", "flrig"},
        {"/home/op/Desktop/fldigi.desktop", "fldigi"},  // an entry that gave no program
        {"/opt/tool/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppNameFromPath(c.path), c.name) << c.path;
    }
}

TEST(ExternalApps, StoredWaitsFlagsAndMaximaAsTheEditorReadsThem) {
    const struct {
        const char* stored;
        int waitItem;
        bool minimized;
        int next;
    } cases[] = {
        {"0", 0, false, 1},          {"3", 3, true, 4},    {"59", 59, true, 60},
        {"75", 59, true, 76},        {"-4", 0, true, -3},  {"-1", 0, true, 0},
        {"", 0, false, 0},           {"abc", 0, false, 0}, {" 7x", 7, true, 8},
        {"2147483647", 59, true, 0},  // no number after the top of the range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppWaitItem(c.stored), c.waitItem) << c.stored;
        EXPECT_EQ(IsMinimizedFlag(c.stored), c.minimized) << c.stored;
        EXPECT_EQ(NextAfterMax(c.stored), c.next) << c.stored;
    }
    ASSERT_EQ(AppWaitChoices().size(), 60u);
    EXPECT_EQ(AppWaitChoices().front(), "0");
    EXPECT_EQ(AppWaitChoices().back(), "59");
    EXPECT_EQ(MinimizedText(true), "Yes");
    EXPECT_EQ(MinimizedText(false), "No");
}

}  // namespace
