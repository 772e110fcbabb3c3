/*
 * Pins down how the bar reads server host and port text: which names count as this machine, which
 * host wins, a lenient reading of stored port text beside a strict reading of typed text, how
 * entries are trimmed, and what the status line shows. Each table prints its failing input in
 * quotes, so stray spaces and empty strings show.
 */
#include "mainwindow/radio_server/server_address.h"

#include <gtest/gtest.h>

#include "mainwindow/entry_text.h"

namespace mainwindow {
namespace {

TEST(IsLocalHostName, WholeLowerCasedNamesOnly) {
    struct Case {
        const char* host;
        bool local;
    };
    const Case cases[] = {
        {"localhost", true},  {"LocalHost", true},      {"127.0.0.1", true},
        {"::1", true},        {" localhost", false},    {"localhost ", false},
        {"127.0.0.2", false}, {"127.1", false},         {"0:0:0:0:0:0:0:1", false},
        {"", false},          {"radio.example", false}, {"localhost.", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLocalHostName(c.host), c.local) << '"' << c.host << '"';
    }
}

// An empty hand-chosen host falls back to the configuration; when both are empty the result stays
// empty, with no default put in.
TEST(ServerHost, HandChosenHostWinsOverTheConfiguration) {
    EXPECT_EQ(ServerHost("", "localhost"), "localhost");
    EXPECT_EQ(ServerHost("shack-pc", "localhost"), "shack-pc");
    EXPECT_EQ(ServerHost("", ""), "");
}

// Leading blanks and a plus sign are skipped and digits read up to the first other character, so
// "5000.5" gives 5000. Exponent forms are refused whole: read only up to the dot, "1.0e+20" would
// give 1, yet it gives 4532. Any overflow, sign, zero or value above 65535 also falls back to
// 4532.
TEST(ParsePortText, DecimalNumberAtTheStartInRangeElseTheDefault) {
    struct Case {
        const char* text;
        int port;
    };
    const Case cases[] = {
        {"4532", 4532},
        {"5000", 5000},
        {"1", 1},
        {"65535", 65535},
        {"0080", 80},
        {" 4533", 4533},
        {"\t 4533", 4533},
        {"+4533", 4533},
        {"4533abc", 4533},
        {"4533 ", 4533},
        {"5000.0", 5000},
        {"5000.5", 5000},
        {"4533e", 4533},
        // What SQLite gives back for "99999999999999999999" in an INTEGER column: no port 1.
        {"1.0e+20", 4532},
        {"1e3", 4532},
        {"4.5E-2", 4532},
        {"99999999999999999999", 4532},
        {"-1", 4532},
        {"-4533", 4532},
        {"0", 4532},
        {"65536", 4532},
        {"abc", 4532},
        {"+", 4532},
        {" ", 4532},
        {"", 4532},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePortText(c.text), c.port) << '"' << c.text << '"';
    }
}

// Typed text must be all digits, with no sign or blank at either end. Leading zeros are fine, and
// a too-long number is refused instead of wrapping.
TEST(ParseTypedPort, WholeNumbersFrom1To65535) {
    struct Case {
        const char* text;
        std::optional<int> port;
    };
    const Case cases[] = {
        {"1", 1},
        {"4532", 4532},
        {"65535", 65535},
        {"0080", 80},
        {"0", {}},
        {"65536", {}},
        {"12a", {}},
        {"", {}},
        {" 80", {}},
        {"80 ", {}},
        {"+80", {}},
        {"-1", {}},
        {"99999999999", {}},
        {"4532;", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTypedPort(c.text), c.port) << '"' << c.text << '"';
    }
}

// The trailing-only trim keeps leading blanks, which is why a host typed as "  radio.local" is
// stored with them.
TEST(EntryText, TrailingOrBothEnds) {
    EXPECT_EQ(TrimTrailingSpace("  radio.local \t\r\n"), "  radio.local");
    EXPECT_EQ(TrimTrailingSpace(" \t "), "");
    EXPECT_EQ(TrimTrailingSpace("a b"), "a b");
    EXPECT_EQ(TrimSpace(" \t FT8 net \n"), "FT8 net");
    EXPECT_EQ(TrimSpace("   "), "");
}

// Reads the text with the lenient parser, so " 5000x" yields 5000, the port the bar dials. Only a
// port other than 4532 gives an argument; text that falls back to 4532 gives none.
TEST(ServerPortArgument, OnlyWhenTheServerWouldOtherwiseListenElsewhere) {
    EXPECT_EQ(ServerPortArgument("5000"), 5000);
    EXPECT_EQ(ServerPortArgument("4532"), std::nullopt);
    EXPECT_EQ(ServerPortArgument("abc"), std::nullopt);
    EXPECT_EQ(ServerPortArgument("70000"), std::nullopt);
    EXPECT_EQ(ServerPortArgument("1.0e+20"), std::nullopt);
    // The server listens on the port the bar dials.
    EXPECT_EQ(ServerPortArgument(" 5000x"), 5000);
}

// The port is shown exactly as stored, not parsed, and a host of "%s" comes out literally.
TEST(NotConnectedText, NamesHostAndThePortTextAsStored) {
    EXPECT_EQ(NotConnectedText("localhost", "4532"),
              "Not connected to radio_server at localhost:4532");
    EXPECT_EQ(NotConnectedText("%s", "65535"), "Not connected to radio_server at %s:65535");
    EXPECT_EQ(NotConnectedText("localhost", "abc"),
              "Not connected to radio_server at localhost:abc");
    EXPECT_EQ(NotConnectedText("localhost", "1.0e+20"),
              "Not connected to radio_server at localhost:1.0e+20");
    EXPECT_EQ(NotConnectedText("localhost", ""), "Not connected to radio_server at localhost:");
}

}  // namespace
}  // namespace mainwindow
