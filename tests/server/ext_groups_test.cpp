// Reading the app groups of a configuration document: which ports are in use, their
// defaults, group numbers and names.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "relay_rig.h"
#include "server/ext_groups.h"

namespace capstan {
namespace {

using relay_test::ParseDocument;

// Parses the text with the relay test rig's parser and reads its groups. The names map is filled
// in as a side effect.
ExtGroupMap Read(const std::string& ext, std::map<int, std::string>& names) {
    return ReadExtGroups(ParseDocument(ext), names);
}

// A port is used only when the group's member is an object whose "port" is a non-empty string
// other than NONE in any letter case. Otherwise enabled is cleared and the settings are left as
// they were, which the preset baud of 1234 shows.
TEST(ReadGroupPortTest, OnlyARealPortNameEnablesAPort) {
    const char* const unused[] = {
        R"({})",
        R"({"cat":"COM5"})",
        R"({"cat":{}})",
        R"({"cat":{"port":""}})",
        R"({"cat":{"port":"NONE"}})",
        R"({"cat":{"port":"none","baud":9600}})",
        R"({"cat":{"port":5}})",
    };
    for (const char* group : unused) {
        SCOPED_TRACE(group);
        PortSettings settings;
        settings.baud = 1234;
        bool enabled = true;
        ReadGroupPort(ParseDocument(group), "cat", settings, enabled, 38400);
        EXPECT_FALSE(enabled);
        EXPECT_EQ(settings.baud, 1234) << "an unused port keeps what it had";
    }

    PortSettings settings;
    bool enabled = false;
    ReadGroupPort(ParseDocument(R"({"cat":{"port":"COM5","baud":9600,"parity":"e"}})"), "cat",
                  settings, enabled, 38400);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(settings.port, "COM5");
    EXPECT_EQ(settings.baud, 9600);
    // The lower-case parity letter "e" comes back upper-cased.
    EXPECT_EQ(settings.parity, 'E');
}

// Each kind of port has its own default baud: 38400 for cat, ptt and cw, 1200 for winkey and 45
// for fsk. The fsk baud given as the text "9600" does not count.
TEST(ReadExtGroupsTest, DefaultsOfEachKind) {
    std::map<int, std::string> names;
    const ExtGroupMap groups = Read(R"({"3":{"cat":{"port":"a"},"ptt":{"port":"b"},
        "cw":{"port":"c"},"winkey":{"port":"d"},"fsk":{"port":"e","baud":"9600"}}})",
                                    names);
    ASSERT_EQ(groups.count(3), 1u);
    const ExtGroup& g = groups.at(3);
    EXPECT_TRUE(g.catEnabled && g.pttEnabled && g.cwEnabled && g.winkeyEnabled && g.fskEnabled);
    EXPECT_EQ(g.cat.baud, 38400);
    EXPECT_EQ(g.ptt.baud, 38400);
    EXPECT_EQ(g.cw.baud, 38400);
    EXPECT_EQ(g.winkey.baud, 1200);
    EXPECT_EQ(g.fsk.baud, 45) << "baud is taken only from a number";
    // Unlike the server's own WinKey (2) and FSK (1.5) ports, every program port has one.
    EXPECT_EQ(g.winkey.stopbits, 1.0f);
    EXPECT_EQ(g.fsk.stopbits, 1.0f);
    // The fsk port's flow falls back to DTR when the document gives none.
    EXPECT_EQ(g.fsk.flow, "DTR");
    EXPECT_EQ(g.cw.port, "c");
}

// Group keys are read as leading integers, so " 7" is 7 and "+8x" is 8. Names are rebuilt, so the
// stale entry for 4 disappears. A group without a text name is named "Group" with its number
// right-aligned in two places, as in "Group  7" and "Group 10". Group 7 has a name but no entry in
// the groups, because its only port is NONE.
TEST(ReadExtGroupsTest, NumbersAndNames) {
    std::map<int, std::string> names{{4, "stale"}};
    const ExtGroupMap groups = Read(R"({
        "2":{"name":"Two","cat":{"port":"p2"}},
        "10":{"cat":{"port":"p10"}},
        "-1":{"name":"","ptt":{"port":"p-1"}},
        " 7":{"name":7,"cat":{"port":"NONE"}},
        "+8x":{"name":"Eight","fsk":{"port":"p8"}}})",
                                    names);
    const std::map<int, std::string> expectedNames{
        {-1, ""}, {2, "Two"}, {7, "Group  7"}, {8, "Eight"}, {10, "Group 10"}};
    EXPECT_EQ(names, expectedNames) << "names are rebuilt; a text name counts even when empty";

    std::vector<int> numbers;
    for (const auto& [number, group] : groups) {
        numbers.push_back(number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{-1, 2, 8, 10})) << "a group without ports is named only";
    EXPECT_EQ(groups.at(10).cat.port, "p10");
}

// When two keys read as the same number, the group read last keeps its name. Its ports replace the
// earlier ones only if it enables a port, so in the second case the cat port of "05" survives.
TEST(ReadExtGroupsTest, TwoSpellingsOfOneNumber) {
    struct Case {
        const char* ext;
        const char* catPort;
    };
    // "05" comes before "5" in byte order, so "5" is read last.
    const Case cases[] = {
        {R"({"5":{"name":"five","cat":{"port":"late"}},"05":{"name":"oh-five","cat":{"port":"early"}}})",
         "late"},
        {R"({"5":{"name":"five"},"05":{"name":"oh-five","cat":{"port":"early"}}})", "early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        std::map<int, std::string> names;
        const ExtGroupMap groups = Read(c.ext, names);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups.at(5).cat.port, c.catPort)
            << "a later member replaces the ports only when it uses one";
        EXPECT_EQ(names.at(5), "five") << "its name always replaces the earlier one";
    }
}

// A key that does not read as an int throws runtime_error partway through. Names stored before it
// remain, -1 "Default" included. Keys are taken in byte order, so in the first case "3" is read
// before "x" throws. In the second case "99999999999" is beyond int range and throws before "x" is
// reached, so "Big" is never stored.
TEST(ReadExtGroupsTest, BadGroupNumberEndsTheReading) {
    struct Case {
        const char* ext;
        std::map<int, std::string> namesLeft;
    };
    const Case cases[] = {
        {R"({"1":{"name":"A"},"x":{"name":"X"},"3":{"name":"C"}})",
         {{-1, "Default"}, {1, "A"}, {3, "C"}}},
        {R"({"1":{"name":"A"},"99999999999":{"name":"Big"},"x":{}})", {{-1, "Default"}, {1, "A"}}},
        {R"({"":{"name":"Empty"}})", {{-1, "Default"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        std::map<int, std::string> names;
        EXPECT_THROW(Read(c.ext, names), std::runtime_error);
        EXPECT_EQ(names, c.namesLeft);
    }
}

// A document that is not an object yields no groups, but the names are still reset to the single
// -1 "Default" entry.
TEST(ReadExtGroupsTest, NoObjectMeansNoGroups) {
    std::map<int, std::string> names{{3, "old"}};
    EXPECT_TRUE(Read(R"("text")", names).empty());
    EXPECT_EQ(names, (std::map<int, std::string>{{-1, "Default"}}));
}

}  // namespace
}  // namespace capstan
