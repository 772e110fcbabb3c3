/*
 * Checks the lenient JSON reader. ParseJsonValue reads one value starting at a position in a
 * string and advances that position. The object and string readers throw runtime_error with short
 * messages. Lookups on a parsed value return a shared null instead of failing. The tables fix
 * which malformed inputs still read as values and which throw.
 */
#include "server/json_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace capstan {
namespace {

// Starts reading at position 0 and optionally reports where reading stopped, so a test can see how
// much text one value consumed.
JsonValue Parse(const std::string& text, std::size_t* end = nullptr) {
    std::size_t pos = 0;
    JsonValue value = ParseJsonValue(text, pos);
    if (end != nullptr) {
        *end = pos;
    }
    return value;
}

// Returns the message of a thrown runtime_error, or an empty string when parsing succeeds. An
// expected "" in the error table therefore means the text reads without throwing.
std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(JsonReader, ScalarsAtTheTopLevel) {
    struct Case {
        std::string text;
        JsonType type;
        double number;
        std::string string;
        bool boolean;
    };
    // Empty or blank text, and text that starts no value such as "xyz" or a lone "-", reads as
    // null instead of throwing. Numbers accept hex, so "0x10" gives 16. In strings a backslash
    // keeps only the next character, so \n gives n. A string with no closing quote runs to the end
    // of the text, and bytes above 127 are copied as they are.
    const Case cases[] = {
        {"", JsonType::Null, 0, "", false},
        {" \t\r\n", JsonType::Null, 0, "", false},
        {"null", JsonType::Null, 0, "", false},
        {"true", JsonType::Bool, 0, "", true},
        {"false", JsonType::Bool, 0, "", false},
        {"38400", JsonType::Number, 38400.0, "", false},
        {"\"38400\"", JsonType::String, 0, "38400", false},
        {"1.5e0", JsonType::Number, 1.5, "", false},
        {"-1", JsonType::Number, -1.0, "", false},
        {"0x10", JsonType::Number, 16.0, "", false},
        {"xyz", JsonType::Null, 0, "", false},
        {"-", JsonType::Null, 0, "", false},
        {"\"a\\\"b\"", JsonType::String, 0, "a\"b", false},
        {"\"a\\nb\"", JsonType::String, 0, "anb", false},
        {"\"abc", JsonType::String, 0, "abc", false},
        {"\"ab\\", JsonType::String, 0, "ab\\", false},
        {"\"\xc3\xa9\"", JsonType::String, 0, "\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue value = Parse(c.text);
        EXPECT_EQ(value.type, c.type);
        EXPECT_EQ(value.number, c.number);
        EXPECT_EQ(value.text, c.string);
        EXPECT_EQ(value.boolean, c.boolean);
    }
}

TEST(JsonReader, ValueEndsWhereTheReaderStops) {
    struct Case {
        std::string text;
        std::size_t end;
    };
    // Reading stops right after the value. "nullx" stops at 4, and "  12 34" stops at 4 after
    // skipping the leading blanks, leaving the second number unread. For "[1,2]" the reader stops
    // after the bracket, and empty text leaves the position at 0.
    const Case cases[] = {
        {"nullx", 4}, {"[1,2]", 1}, {"  12 34", 4}, {"falsey", 5}, {"\"a\" tail", 3}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t end = 0;
        Parse(c.text, &end);
        EXPECT_EQ(end, c.end);
    }
}

// Colons and commas may be missing or trailing, and the closing brace or quote may be absent. A
// repeated key keeps its last value and still counts as one member.
TEST(JsonReader, ObjectsLenientlyRead) {
    // Each text reads as the object {"a": 1, "b": "x"}.
    const std::string texts[] = {
        R"({"a":1,"b":"x"})", R"({"a" 1 "b" "x"})", R"( { "a" : 1 , "b" : "x" , } )",
        R"({"a":1,"b":"x")",  R"({"a":1,"b":"x)",   R"({"a":2,"b":"x","a":1})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const JsonValue value = Parse(text);
        ASSERT_EQ(value.type, JsonType::Object);
        ASSERT_EQ(value.members.size(), 2u);
        EXPECT_EQ(value.Get("a").number, 1.0);
        EXPECT_EQ(value.Get("b").text, "x");
    }
}

// A member with no value before the closing brace is present and reads as null. A trailing comma
// at the end of the text keeps only the members read so far.
TEST(JsonReader, MissingValuesAndStrayCharactersReadAsNull) {
    const JsonValue noValue = Parse(R"({"a":})");
    ASSERT_TRUE(noValue.Contains("a"));
    EXPECT_EQ(noValue.Get("a").type, JsonType::Null);

    const JsonValue unterminated = Parse(R"({"a":1,)");
    EXPECT_EQ(unterminated.members.size(), 1u);
    EXPECT_EQ(unterminated.Get("a").number, 1.0);
}

TEST(JsonReader, NestedObjectsAndLookups) {
    const JsonValue root = Parse(R"({"ports":{"CAT":{"port":"COM5","baud":38400}}})");
    EXPECT_EQ(root.Get("ports").Get("CAT").Get("port").text, "COM5");
    EXPECT_EQ(root.Get("ports").Get("CAT").Get("baud").number, 38400.0);
    // Chains through absent members and through non-objects end in the shared null.
    EXPECT_EQ(&root.Get("nope").Get("CAT").Get("port"), &SharedJsonNull());
    EXPECT_EQ(&root.Get("ports").Get("CAT").Get("port").Get("x"), &SharedJsonNull());
    EXPECT_TRUE(root.Get("ports").Contains("CAT"));
    // Contains on a value that is not an object, here a string, is false.
    EXPECT_FALSE(root.Get("ports").Get("CAT").Get("port").Contains("port"));
    EXPECT_FALSE(Parse("5").Contains("x"));
}

TEST(JsonReader, Errors) {
    const std::string quote = "expected '\"'";
    struct Case {
        std::string text;
        std::string error;
    };
    // Inside an object, a comma, a number or an unquoted word where a key should start throws
    // "expected '"'", and an array as a member value ends in the same error. Text that simply runs
    // out, as in "{" or {"a":1 "b", does not throw.
    const Case cases[] = {
        {"{,}", quote},        {"{1:2}", quote}, {R"({"a":[1,2]})", quote},
        {R"({"a":1 "b")", ""}, {"{", ""},        {"{x", quote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), c.error);
    }
    // Called directly, ParseJsonObject requires an opening brace and ParseJsonString throws on
    // text that does not start a string.
    std::size_t pos = 0;
    try {
        ParseJsonObject("abc", pos);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "expected '{'");
    }
    pos = 0;
    EXPECT_THROW(ParseJsonString("abc", pos), std::runtime_error);
}

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += "}";
    }
    return text;
}

TEST(JsonReader, NestingIsBounded) {
    // The limit counts object levels: exactly kMaxJsonDepth wrappers around 1 read all the way
    // down, and one more level throws.
    const JsonValue deepest = Parse(Nested(kMaxJsonDepth));
    const JsonValue* value = &deepest;
    for (int i = 0; i < kMaxJsonDepth; ++i) {
        value = &value->Get("a");
    }
    EXPECT_EQ(value->number, 1.0);

    EXPECT_THROW(Parse(Nested(kMaxJsonDepth + 1)), std::runtime_error);
    // Far deeper input fails the same way instead of running the stack out.
    EXPECT_THROW(Parse(std::string(1'000'000, '{')), std::runtime_error);
}

}  // namespace
}  // namespace capstan
