/*
 * Checks the fixed item lists behind the Radio Configuration page's combo boxes and the rules that
 * turn a stored text into an item index. PortColumnChoices takes a port column from 1 to 5 and
 * returns an empty list outside that range. BuildComPortList puts NONE first, then the devices,
 * then a stored name found among neither. The item rules cover values that are out of range, not
 * numbers, or that fall between two items, and ExactItemOr matches with letter case.
 */
#include "configdialog/radio_config_choices.h"

#include <gtest/gtest.h>

namespace {

using namespace configdialog;

TEST(PortChoices, ListsHoldTheirItemsInOrder) {
    // The baud column has 9 items, with an empty item first and 38400 last.
    EXPECT_EQ(PortColumnChoices(1).size(), 9u);
    EXPECT_EQ(PortColumnChoices(1).front(), "");
    EXPECT_EQ(PortColumnChoices(1).back(), "38400");
    EXPECT_EQ(PortColumnChoices(2)[1], "None");
    EXPECT_EQ(PortColumnChoices(3)[2], "1.5");
    EXPECT_EQ(PortColumnChoices(4).back(), "8");
    EXPECT_EQ(PortColumnChoices(5).front(), "None");  // no empty item for the signal mode
    // Column 0 and any column past 5 have no fixed list.
    EXPECT_TRUE(PortColumnChoices(0).empty());
    EXPECT_TRUE(PortColumnChoices(6).empty());

    ASSERT_EQ(TunePowerChoices().size(), 20u);
    EXPECT_EQ(TunePowerChoices()[1], "10");
    EXPECT_EQ(TunePowerChoices().back(), "100");
    // Contour items run from 10 to 3200 in steps of 10, so 1500 is item (1500 − 10) / 10 = 149.
    // Tune power runs from 5 to 100 in steps of 5, which makes 20 items.
    ASSERT_EQ(ContourCenterChoices().size(), 320u);
    EXPECT_EQ(ContourCenterChoices()[149], "1500");
    EXPECT_EQ(ContourCenterChoices().back(), "3200");
}

TEST(PortChoices, PortNamesAreNoneTheDevicesThenAStoredNameNotAmongThem) {
    const std::vector<std::string> devices{"/dev/ttyS0", "/dev/ttyUSB0"};
    struct Case {
        std::string stored;
        std::vector<std::string> expected;
    };
    // An empty name and NONE both give the base list, and a name already among the devices is not
    // added again.
    const Case cases[] = {
        {"", {"NONE", "/dev/ttyS0", "/dev/ttyUSB0"}},
        {"NONE", {"NONE", "/dev/ttyS0", "/dev/ttyUSB0"}},
        {"/dev/ttyUSB0", {"NONE", "/dev/ttyS0", "/dev/ttyUSB0"}},
        // Unplugged, or a name Capstan looks up under /dev: kept, so saving writes it back.
        {"/dev/ttyACM3", {"NONE", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM3"}},
        {"ttyUSB1", {"NONE", "/dev/ttyS0", "/dev/ttyUSB0", "ttyUSB1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildComPortList(devices, c.stored), c.expected) << c.stored;
    }
    // With no devices and no stored name, the list is NONE alone.
    EXPECT_EQ(BuildComPortList({}, ""), (std::vector<std::string>{"NONE"}));
}

TEST(PortChoices, StoredValuesPickTheirItemOrTheFallback) {
    struct Case {
        int (*rule)(std::string_view);
        const char* name;
        std::string_view stored;
        int item;
    };
    // Filter: any positive number picks item 1, and zero, negatives and texts pick 0. Tuner: -1
    // passes through and selects nothing, and a text picks 0. Power: 12 lands on item 1 (10), and
    // "010" parses as 10. Contour: 1505 lands on 1500, and 10 on item 0.
    const Case cases[] = {
        {OptionalFilterItem, "filter", "0", 0},
        {OptionalFilterItem, "filter", "1", 1},
        {OptionalFilterItem, "filter", "5", 1},
        {OptionalFilterItem, "filter", "-2", 0},
        {OptionalFilterItem, "filter", "yes", 0},
        {TunerTypeItem, "tuner", "0", 0},
        {TunerTypeItem, "tuner", "2", 2},
        {TunerTypeItem, "tuner", "7", 2},  // every number above 2 is ATAS
        {TunerTypeItem, "tuner", "-1", -1},
        {TunerTypeItem, "tuner", "INT", 0},
        {TunePowerItem, "power", "10", 1},
        {TunePowerItem, "power", "100", 19},
        {TunePowerItem, "power", "12", 1},
        {TunePowerItem, "power", "010", 1},
        {ContourCenterItem, "contour", "1500", 149},
        {ContourCenterItem, "contour", "1505", 149},
        {ContourCenterItem, "contour", "10", 0},
        {ContourCenterItem, "contour", "3200", 319},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule(c.stored), c.item) << c.name << " " << c.stored;
    }
}

TEST(PortChoices, ExactItemOrCountsLetterCase) {
    // "even" fails the case-sensitive match and gets the fallback 0. An empty text matches the
    // empty item 0 rather than taking the fallback 3.
    EXPECT_EQ(ExactItemOr(kParityChoices, "Even", 0), 2);
    EXPECT_EQ(ExactItemOr(kParityChoices, "even", 0), 0);
    EXPECT_EQ(ExactItemOr(kParityChoices, "", 3), 0);  // the empty item is an item
    EXPECT_EQ(ExactItemOr(kSignalModeChoices, "", 0), 0);
}

}  // namespace
