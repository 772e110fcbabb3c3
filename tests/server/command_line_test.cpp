/*
 * Checks how the server reads its TCP port from a list of command-line words, and how the
 * text-number helpers read a leading integer or float. ParseTcpPort returns the value of the last
 * usable "--port" option or the default, and it can also report the numbers it skipped for being
 * out of range.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "server/capstan_main.h"
#include "server/text_number.h"

namespace capstan {
namespace {

// A later usable --port replaces an earlier one. A missing value, a word that is no number, or an
// out-of-range value leaves the earlier result in place. The option name must match exactly, so
// "-port" and "--PORT" are ignored. The value is read as a leading integer, so " 5000x" gives 5000
// and "+77" gives 77.
TEST(CommandLine, PortArgument) {
    struct Case {
        std::vector<std::string_view> args;
        int port;
    };
    const Case cases[] = {
        {{}, 4532},
        {{"--port", "5000"}, 5000},
        {{"--port", "abc"}, 4532},
        {{"--port", "99999999999"}, 4532},
        {{"--port"}, 4532},
        {{"--port", " 5000x"}, 5000},
        {{"--port", "+77"}, 77},
        {{"--port", "5000", "--port", "6000"}, 6000},
        {{"--port", "5000", "--port", "abc"}, 5000},
        {{"--port", "5000", "--port"}, 5000},
        {{"--port", "--port", "5000"}, 5000},
        {{"-port", "5000"}, 4532},
        {{"--PORT", "5000"}, 4532},
        // Only TCP ports: a number outside 1 to 65535 is ignored like one that is no number.
        {{"x", "--port", "70000"}, 4532},
        {{"--port", "5000", "--port", "65536"}, 5000},
        {{"--port", "5000", "--port", "0"}, 5000},
        {{"--port", "-80"}, 4532},
        {{"--port", "1"}, 1},
        {{"--port", "65535"}, 65535},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTcpPort(c.args), c.port);
    }
}

// The list gets the text of each value, in order, that reads as a number but lies outside 1 to
// 65535. "abc" is no number, so it is not listed.
TEST(CommandLine, PortsOutOfRangeAreNamed) {
    const std::vector<std::string_view> args = {"--port", "99999", "--port", "abc",
                                                "--port", "0",     "--port", "6000"};
    std::vector<std::string> outOfRange;
    EXPECT_EQ(ParseTcpPort(args, kDefaultTcpPort, &outOfRange), 6000);
    EXPECT_EQ(outOfRange, (std::vector<std::string>{"99999", "0"}));
}

// LeadingInt skips blanks, reads an optional sign and digits, and ignores whatever follows. It
// gives nullopt when no digits start the text or the value leaves int range, for example
// 2147483648, one past the largest int. LeadingFloat gives nullopt for 1e999, which overflows a
// float.
TEST(CommandLine, LeadingNumbers) {
    EXPECT_EQ(LeadingInt("42"), 42);
    EXPECT_EQ(LeadingInt(" \t-42abc"), -42);
    EXPECT_EQ(LeadingInt("2147483647"), 2147483647);
    EXPECT_EQ(LeadingInt("2147483648"), std::nullopt);
    EXPECT_EQ(LeadingInt("-2147483649"), std::nullopt);
    EXPECT_EQ(LeadingInt(""), std::nullopt);
    EXPECT_EQ(LeadingInt("x1"), std::nullopt);
    EXPECT_EQ(LeadingFloat("1.5e0"), 1.5f);
    EXPECT_EQ(LeadingFloat("1e999"), std::nullopt);
}

}  // namespace
}  // namespace capstan
