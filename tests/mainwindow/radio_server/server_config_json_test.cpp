/*
 * Checks the JSON document the bar sends the server after "CFG", built from the radio's port rows,
 * the extension groups and their port rows. The server frames messages on ";", so every case shows
 * that no stored text, however odd, can put a raw semicolon into the document. It also checks
 * defaults, member and key order, skipped ports, and the size limit.
 */
#include "mainwindow/radio_server/server_config_json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "server/message_framer.h"

namespace mainwindow {
namespace {

TEST(JsonQuote, EscapesBackslashQuoteAndSemicolonOnly) {
    EXPECT_EQ(JsonQuote(""), R"("")");
    EXPECT_EQ(JsonQuote("Default"), R"("Default")");
    EXPECT_EQ(JsonQuote(R"(a"b\c)"), R"("a\"b\\c")");
    EXPECT_EQ(JsonQuote("FT8;WSJT"), R"("FT8\u003bWSJT")");
    EXPECT_EQ(JsonQuote("tab\there/"), "\"tab\there/\"");
}

// Known letters and words of any case map to lower-case words, an empty value means "none", and
// anything unknown is simply lower-cased.
TEST(ParityName, LettersAndWordsBecomeLowerCaseWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "none"},   {"n", "none"},      {"N", "none"}, {"None", "none"}, {"e", "even"},
        {"E", "even"},  {"Even", "even"},   {"o", "odd"},  {"Odd", "odd"},   {"M", "mark"},
        {"s", "space"}, {"Space", "space"}, {"X", "x"},
    };
    for (const auto& [stored, word] : cases) {
        EXPECT_EQ(ParityName(stored), word) << stored;
    }
}

// A missing, empty, "NONE" or "None" port name gives an empty string, so the caller can leave the
// port out.
TEST(BuildPortJson, PortsNotInUseAreLeftOut) {
    for (const char* name : {"", "NONE", "None"}) {
        EXPECT_EQ(BuildPortJson({{"port_name", name}, {"baud_rate", "38400"}}), "") << name;
    }
    EXPECT_EQ(BuildPortJson({}), "");
    // Only the exact spellings count; the server treats other ones as unused itself.
    EXPECT_NE(BuildPortJson({{"port_name", "none"}}), "");
}

// Members always come in this order. Blank fields take the defaults 38400 baud, "8" bits, "none"
// parity, "1" stop bit and "DTR" flow. Baud is the only bare number; the rest are quoted strings.
TEST(BuildPortJson, WritesEveryMemberWithTheWritersDefaults) {
    EXPECT_EQ(BuildPortJson({{"port_name", "/dev/ttyUSB0"},
                             {"baud_rate", "9600"},
                             {"data_bits", "7"},
                             {"parity", "Even"},
                             {"stop_bits", "2"},
                             {"signal_mode", "RTS"}}),
              R"({"port":"/dev/ttyUSB0","baud":9600,"bytesize":"7","parity":"even",)"
              R"("stopbits":"2","flow":"RTS"})");
    // The default ptt row: no baud rate, parity None.
    EXPECT_EQ(BuildPortJson({{"port_name", "ttyS1"},
                             {"baud_rate", ""},
                             {"data_bits", ""},
                             {"parity", "None"},
                             {"stop_bits", ""},
                             {"signal_mode", ""}}),
              R"({"port":"ttyS1","baud":38400,"bytesize":"8","parity":"none",)"
              R"("stopbits":"1","flow":"DTR"})");
}

// The baud is read as a number only when every character is a digit, so leading zeros drop
// ("009600" becomes 9600) and "0" stays 0. Any other character, even a trailing blank, gives
// 38400, so no stored text lands unquoted in the JSON.
TEST(BuildPortJson, BaudIsWrittenBareOnlyWhenItIsAllDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"4800", "4800"},   {"", "38400"},   {"fast", "38400"}, {"96;00", "38400"},
        {"9600 ", "38400"}, {"-1", "38400"}, {"1.5", "38400"},  {"009600", "9600"},
        {"0", "0"},         {"}{", "38400"},
    };
    for (const auto& [stored, written] : cases) {
        const std::string json = BuildPortJson({{"port_name", "ttyS0"}, {"baud_rate", stored}});
        EXPECT_NE(json.find(std::string(",\"baud\":") + written + ",\"bytesize\""),
                  std::string::npos)
            << stored << " gave " << json;
    }
}

// Every field carries a semicolon. Escaping and the baud fallback together keep all of them out of
// the result.
TEST(BuildPortJson, NoStoredTextCanPutARawSemicolonInTheFrame) {
    const std::string json = BuildPortJson({{"port_name", "a;b"},
                                            {"baud_rate", "1;2"},
                                            {"data_bits", "8;"},
                                            {"parity", ";"},
                                            {"stop_bits", ";1"},
                                            {"signal_mode", "D;TR"}});
    EXPECT_EQ(json.find(';'), std::string::npos) << json;
}

// A radio-port lookup that finds nothing, so "ports" comes out empty.
core::TextRow NoPort(std::string_view) {
    return {};
}

// Same serial settings for every row, so that Port(name) can predict its JSON.
core::TextRow PortRow(const char* group, const char* type, const char* name) {
    return {{"group_no", group}, {"port_type", type}, {"port_name", name}, {"baud_rate", "4800"},
            {"data_bits", "8"},  {"parity", "N"},     {"stop_bits", "1"},  {"signal_mode", ""}};
}

// The JSON PortRow yields: "N" becomes "none", and the empty signal mode takes the "DTR" default.
std::string Port(const char* name) {
    return std::string(R"({"port":")") + name +
           R"(","baud":4800,"bytesize":"8","parity":"none","stopbits":"1","flow":"DTR"})";
}

// A fresh database holds only group -1, named "Default". With no groups at all, "ext_groups" is
// still written as an empty object.
TEST(ComposeServerConfigJson, FreshDatabaseShape) {
    EXPECT_EQ(
        ComposeServerConfigJson(NoPort, {{{"group_no", "-1"}, {"group_name", "Default"}}}, {}),
        R"({"ports":{},"ext_groups":{"-1":{"name":"Default"}}})");
    EXPECT_EQ(ComposeServerConfigJson(NoPort, {}, {}), R"({"ports":{},"ext_groups":{}})");
}

// The lookup map is alphabetical, yet the output follows a fixed CAT, WinKey, FSK order with its
// own casing. The ptt row named "NONE" is left out.
TEST(ComposeServerConfigJson, RadioPortsInTableOrderSkippingUnusedOnes) {
    std::map<std::string, core::TextRow, std::less<>> ports{
        {"fsk", {{"port_name", "ttyF"}, {"baud_rate", "4800"}, {"parity", "n"}}},
        {"ptt", {{"port_name", "NONE"}}},
        {"cat", {{"port_name", "ttyC"}, {"baud_rate", "4800"}, {"parity", "n"}}},
        {"winkey", {{"port_name", "ttyW"}, {"baud_rate", "4800"}, {"parity", "n"}}},
    };
    const auto portRow = [&](std::string_view type) {
        auto it = ports.find(type);
        return it == ports.end() ? core::TextRow{} : it->second;
    };
    EXPECT_EQ(ComposeServerConfigJson(portRow, {}, {}),
              R"({"ports":{"CAT":)" + Port("ttyC") + R"(,"WinKey":)" + Port("ttyW") + R"(,"FSK":)" +
                  Port("ttyF") + R"(},"ext_groups":{}})");
}

// Group numbers are compared as text, so "-1" < "1" < "10" < "2". Port types inside a group follow
// the same byte order and keep their case. For a repeated type, the later row ("k1") wins. A port
// whose group has no name row (7) is dropped, as is a group with no name column (5). An unused
// port leaves group 2 with its name only, while an empty name is still written as "".
TEST(ComposeServerConfigJson, GroupsAndTheirPortsInByteOrder) {
    const std::vector<core::TextRow> groups{
        {{"group_no", "2"}, {"group_name", "Two"}},
        {{"group_no", "10"}, {"group_name", "Ten"}},
        {{"group_no", "-1"}, {"group_name", "Default"}},
        {{"group_no", "1"}, {"group_name", ""}},  // NULL name
        {{"group_no", "5"}},                      // no name column: not written
    };
    const std::vector<core::TextRow> groupPorts{
        PortRow("1", "winkey", "w1"),  PortRow("1", "cat", "c1"), PortRow("1", "ptt", "p1"),
        PortRow("1", "fsk", "f1"),     PortRow("1", "cw", "old"), PortRow("1", "cw", "k1"),
        PortRow("2", "cat", "NONE"),   PortRow("7", "cat", "c7"),  // group 7 has no name row
        PortRow("10", "CAT", "upper"),
    };
    EXPECT_EQ(ComposeServerConfigJson(NoPort, groups, groupPorts),
              std::string(R"({"ports":{},"ext_groups":{)") + R"("-1":{"name":"Default"},)" +
                  R"("1":{"name":"","cat":)" + Port("c1") + R"(,"cw":)" + Port("k1") +
                  R"(,"fsk":)" + Port("f1") + R"(,"ptt":)" + Port("p1") + R"(,"winkey":)" +
                  Port("w1") + "}," + R"("10":{"name":"Ten","CAT":)" + Port("upper") + "}," +
                  R"("2":{"name":"Two"}}})");
}

// Group names go through the same escaping as port fields.
TEST(ComposeServerConfigJson, GroupNamesAreEscapedAndNeverSplitTheFrame) {
    const std::string json = ComposeServerConfigJson(
        NoPort, {{{"group_no", "3"}, {"group_name", R"(FT8; "Contest" \ mode)"}}}, {});
    EXPECT_EQ(json, R"({"ports":{},"ext_groups":{"3":{"name":"FT8\u003b \"Contest\" \\ mode"}}})");
    EXPECT_EQ(json.find(';'), std::string::npos);
}

// The server drops a client once more than its bound waits for a ";", and the document comes
// after "CFG": the bar's largest document is the server's bound less those three bytes.
TEST(ServerTakesConfig, UpToTheServersBoundAndNotAByteMore) {
    // The server's pending bound covers "CFG" plus the document, hence the 3. Sizes just at and
    // just past the limit fix the boundary.
    EXPECT_EQ(kMaxServerConfigBytes + 3, capstan::MessageFramer::kMaxPending);
    const std::pair<std::size_t, bool> cases[] = {
        {0, true},
        {kMaxServerConfigBytes - 1, true},
        {kMaxServerConfigBytes, true},
        {kMaxServerConfigBytes + 1, false},
        {3 * kMaxServerConfigBytes, false},
    };
    for (const auto& [size, taken] : cases) {
        EXPECT_EQ(ServerTakesConfig(std::string(size, 'x')), taken) << size;
    }
}

}  // namespace
}  // namespace mainwindow
