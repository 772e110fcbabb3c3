/*
 * Checks the helpers that turn configuration JSON values into port settings and turn settings back
 * into text for replies and the saved file. The JsonTo helpers return the given fallback when a
 * value has the wrong type, cannot be read as a number, or is out of range. ParsePortSettings and
 * ReadPortSettings build a whole PortSettings from a port object, using defaults supplied for that
 * place.
 */
#include "server/port_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "server/saved_config.h"

namespace capstan {
namespace {

// Reads one value from the start of the text and ignores whatever follows it.
JsonValue Parse(const std::string& text) {
    std::size_t pos = 0;
    return ParseJsonValue(text, pos);
}

// Builds values directly instead of parsing, so each case sets the type and content exactly.
JsonValue Number(double n) {
    JsonValue value;
    value.type = JsonType::Number;
    value.number = n;
    return value;
}

JsonValue Text(const std::string& s) {
    JsonValue value;
    value.type = JsonType::String;
    value.text = s;
    return value;
}

TEST(PortSettings, JsonToInt) {
    struct Case {
        JsonValue value;
        int expected;
    };
    // Numbers are truncated toward zero, so 7.9 gives 7 and -7.9 gives -7. Text is read as a
    // leading integer, so "  -7x" gives -7. Values outside int range, such as 1e300 or
    // "99999999999", give the fallback 99, as do booleans, null and objects.
    const Case cases[] = {
        {Number(7), 7},      {Number(7.9), 7},
        {Number(-7.9), -7},  {Text("7"), 7},
        {Text("  -7x"), -7}, {Text("x7"), 99},
        {Text(""), 99},      {Text("99999999999"), 99},
        {Number(1e300), 99}, {Number(-1e300), 99},
        {Parse("true"), 99}, {Parse("null"), 99},
        {Parse("{}"), 99},   {Number(2147483647.0), 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonToInt(c.value, 99), c.expected) << c.value.text << c.value.number;
    }
}

TEST(PortSettings, JsonToFloat) {
    struct Case {
        JsonValue value;
        float expected;
    };
    // Text is read as a leading float, so " 2x" gives 2. A value beyond float range gives the
    // fallback 9, whether it is a number or text.
    const Case cases[] = {
        {Number(1.5), 1.5f},   {Text("1.5"), 1.5f},   {Text(" 2x"), 2.0f},    {Text("x"), 9.0f},
        {Number(1e300), 9.0f}, {Text("1e300"), 9.0f}, {Parse("false"), 9.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonToFloat(c.value, 9.0f), c.expected) << c.value.text << c.value.number;
    }
}

TEST(PortSettings, JsonToParity) {
    struct Case {
        JsonValue value;
        char expected;
    };
    // Parity matches a whole word or its first letter in any case. Partial words, leading blanks
    // and values that are not text give the fallback.
    const Case cases[] = {
        {Text("none"), 'N'}, {Text("N"), 'N'},  {Text("even"), 'E'},  {Text("Even"), 'E'},
        {Text("E"), 'E'},    {Text("e"), 'E'},  {Text("ODD"), 'O'},   {Text("o"), 'O'},
        {Text("mark"), 'M'}, {Text("m"), 'M'},  {Text("Space"), 'S'}, {Text("s"), 'S'},
        {Text("x"), 'N'},    {Text("ev"), 'N'}, {Text(" even"), 'N'}, {Number(1), 'N'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonToParity(c.value, 'N'), c.expected) << c.value.text;
    }
}

TEST(PortSettings, ParsedFromPortObjects) {
    // Baud is truncated from the number 9600.7, while bytesize and stopbits are read from text.
    const PortSettings full = ParsePortSettings(
        Parse(R"({"port":"COM5","baud":9600.7,"bytesize":"7","parity":"odd","stopbits":"1.5",)"
              R"("flow":"RTS"})"),
        38400);
    EXPECT_EQ(full.port, "COM5");
    EXPECT_EQ(full.baud, 9600);
    EXPECT_EQ(full.bytesize, 7);
    EXPECT_EQ(full.parity, 'O');
    EXPECT_EQ(full.stopbits, 1.5f);
    EXPECT_EQ(full.flow, "RTS");

    // Wrong types fall back to the place's defaults; baud as text never counts.
    const PortSettings wrong = ReadPortSettings(
        Parse(R"({"port":5,"baud":"9600","bytesize":true,"parity":1,"stopbits":{},"flow":""})"),
        1200, 2.0f);
    EXPECT_EQ(wrong.port, "");
    EXPECT_EQ(wrong.baud, 1200);
    EXPECT_EQ(wrong.bytesize, 8);
    EXPECT_EQ(wrong.parity, 'N');
    EXPECT_EQ(wrong.stopbits, 2.0f);
    EXPECT_EQ(wrong.flow, "DTR");

    // A value that is not an object yields no port name and only the defaults, here baud 45 and
    // one stop bit.
    const PortSettings none = ParsePortSettings(Parse("\"COM5\""), 45);
    EXPECT_EQ(none.port, "");
    EXPECT_EQ(none.baud, 45);
    EXPECT_EQ(none.stopbits, 1.0f);
}

TEST(PortSettings, WordsOfTheReplyAndFile) {
    struct StopBits {
        float value;
        std::string text;
    };
    // StopBitsText picks one of three counts with bounds at 1.4 and 1.9. Below 1.4 gives "1", from
    // 1.4 up to 1.9 gives "1.5", and 1.9 or more gives "2". An unknown parity letter is written as
    // "none".
    const StopBits stopbits[] = {
        {1.0f, "1"},   {1.3f, "1"},    {1.39f, "1"}, {1.4f, "1.5"}, {1.45f, "1.5"},
        {1.5f, "1.5"}, {1.89f, "1.5"}, {1.9f, "2"},  {1.95f, "2"},  {2.0f, "2"},
    };
    for (const StopBits& s : stopbits) {
        EXPECT_EQ(StopBitsText(s.value), s.text) << s.value;
    }
    EXPECT_EQ(ParityWord('N'), "none");
    EXPECT_EQ(ParityWord('E'), "even");
    EXPECT_EQ(ParityWord('O'), "odd");
    EXPECT_EQ(ParityWord('M'), "mark");
    EXPECT_EQ(ParityWord('S'), "space");
    EXPECT_EQ(ParityWord('x'), "none");
}

TEST(PortSettings, UnusedPortNames) {
    // Only the empty name and NONE in any case are unused, so a longer name such as NONE1 is a
    // real port.
    EXPECT_TRUE(IsUnusedPortName(""));
    EXPECT_TRUE(IsUnusedPortName("NONE"));
    EXPECT_TRUE(IsUnusedPortName("none"));
    EXPECT_TRUE(IsUnusedPortName("NoNe"));
    EXPECT_FALSE(IsUnusedPortName("NONE1"));
    EXPECT_FALSE(IsUnusedPortName("COM5"));
}

TEST(PortSettings, PortsReplyText) {
    // With no port name the reply holds only tcp_port. Otherwise the port fields follow in a fixed
    // order, with baud as a bare number and the other settings as strings.
    EXPECT_EQ(BuildPortsJson(4532, "", 0, "", "", ""), R"({"tcp_port":4532})");
    EXPECT_EQ(BuildPortsJson(4532, "COM5", 38400, "8", "none", "1"),
              R"({"tcp_port":4532,"com":"COM5","baud":38400,"bits":"8","parity":"none",)"
              R"("stopbits":"1"})");
}

TEST(SavedConfig, NineLinesWithCrLf) {
    // Uses two-space indenting and CRLF on every line, including the last. Baud is written as a
    // bare number and the other settings as strings.
    EXPECT_EQ(SavedConfigText("/dev/ttyUSB0", 9600, "7", "even", "1.5"),
              "{\r\n"
              "  \"cat\": {\r\n"
              "    \"port\": \"/dev/ttyUSB0\",\r\n"
              "    \"baud\": 9600,\r\n"
              "    \"bytesize\": \"7\",\r\n"
              "    \"parity\": \"even\",\r\n"
              "    \"stopbits\": \"1.5\"\r\n"
              "  }\r\n"
              "}\r\n");
}

}  // namespace
}  // namespace capstan
