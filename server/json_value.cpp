/*
 * Reads the server's JSON dialect by recursive descent over one string and a shared position,
 * which each reader moves past what it consumed. ParseValueAt picks a case by the first non-blank
 * character and hands braces to ParseObjectAt, which reads each member back through ParseValueAt
 * one level deeper. The depth count therefore travels down the recursion and bounds nesting at
 * kMaxJsonDepth. Lookups on a parsed value fall back to one static null value rather than failing.
 */
#include "server/json_value.h"

#include <cstdlib>
#include <stdexcept>

namespace capstan {
namespace {

constexpr const char* kExpectedBrace = "expected '{'";
constexpr const char* kExpectedQuote = "expected '\"'";
constexpr const char* kTooDeep = "objects nested too deep";

JsonValue ParseValueAt(const std::string& text, std::size_t& pos, int depth);

bool StartsWithAt(const std::string& text, std::size_t pos, std::string_view word) {
    return text.compare(pos, word.size(), word) == 0;
}

JsonValue ParseObjectAt(const std::string& text, std::size_t& pos, int depth) {
    if (pos >= text.size() || text[pos] != '{') {
        throw std::runtime_error(kExpectedBrace);
    }
    // The top object is depth 0, so 64 nested objects are read (depths 0 to 63) and a 65th "{"
    // inside them throws.
    if (depth >= kMaxJsonDepth) {
        throw std::runtime_error(kTooDeep);
    }
    ++pos;
    JsonValue object;
    object.type = JsonType::Object;
    SkipJsonWhitespace(text, pos);
    while (pos < text.size()) {
        if (text[pos] == '}') {
            ++pos;
            return object;
        }
        SkipJsonWhitespace(text, pos);
        if (pos >= text.size() || text[pos] != '"') {
            throw std::runtime_error(kExpectedQuote);
        }
        std::string name = ParseJsonString(text, pos);
        SkipJsonWhitespace(text, pos);
        // A missing colon is tolerated: the value is read straight after the name.
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
        }
        SkipJsonWhitespace(text, pos);
        // A repeated member name keeps the last value read for it.
        object.members[std::move(name)] = ParseValueAt(text, pos, depth + 1);
        SkipJsonWhitespace(text, pos);
        // A missing comma is tolerated, so the next member may follow directly.
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
        }
        SkipJsonWhitespace(text, pos);
    }
    // The text ran out before '}': the members read so far come back as a finished object.
    return object;
}

JsonValue ParseValueAt(const std::string& text, std::size_t& pos, int depth) {
    SkipJsonWhitespace(text, pos);
    JsonValue value;
    // At the end of the text the result is Null and pos stays where it is.
    if (pos >= text.size()) {
        return value;
    }
    const char c = text[pos];
    if (c == '{') {
        return ParseObjectAt(text, pos, depth);
    }
    if (c == '"') {
        value.type = JsonType::String;
        value.text = ParseJsonString(text, pos);
        return value;
    }
    // Words match as prefixes only: pos moves by the word's length whatever follows it.
    if (StartsWithAt(text, pos, "null")) {
        pos += 4;
        return value;
    }
    if (StartsWithAt(text, pos, "true")) {
        value.type = JsonType::Bool;
        value.boolean = true;
        pos += 4;
        return value;
    }
    if (StartsWithAt(text, pos, "false")) {
        value.type = JsonType::Bool;
        pos += 5;
        return value;
    }
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    // strtod reads a C-syntax number starting at pos, with sign and exponent; end shows how many
    // characters it used.
    const double number = std::strtod(start, &end);
    if (end == start) {
        // Brackets, braces, stray signs and words are passed over one character at a time.
        ++pos;
        return value;
    }
    value.type = JsonType::Number;
    value.number = number;
    pos += static_cast<std::size_t>(end - start);
    return value;
}

}  // namespace

// A function-local static is built once, on first call, and the returned reference stays valid for
// the whole program.
const JsonValue& SharedJsonNull() {
    static const JsonValue kNull;
    return kNull;
}

const JsonValue& JsonValue::Get(const std::string& name) const {
    const auto it = members.find(name);
    return it == members.end() ? SharedJsonNull() : it->second;
}

// Unlike Get, this also checks the type, so a non-Object answers false.
bool JsonValue::Contains(const std::string& name) const {
    return type == JsonType::Object && members.contains(name);
}

void SkipJsonWhitespace(const std::string& text, std::size_t& pos) {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
        ++pos;
    }
}

// Escapes are not decoded: the character after a backslash is kept as it is, so \n gives 'n' and
// \" gives a quote. With no closing quote, what was read is returned and pos ends at the text's
// end.
std::string ParseJsonString(const std::string& text, std::size_t& pos) {
    if (pos >= text.size() || text[pos] != '"') {
        throw std::runtime_error(kExpectedQuote);
    }
    ++pos;
    std::string result;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return result;
        }
        // A backslash that is the last character has no partner and is kept literally.
        if (c == '\\' && pos + 1 < text.size()) {
            result.push_back(text[pos + 1]);
            pos += 2;
            continue;
        }
        result.push_back(c);
        ++pos;
    }
    return result;
}

// Both public entry points start the depth count at 0.
JsonValue ParseJsonValue(const std::string& text, std::size_t& pos) {
    return ParseValueAt(text, pos, 0);
}

JsonValue ParseJsonObject(const std::string& text, std::size_t& pos) {
    return ParseObjectAt(text, pos, 0);
}

}  // namespace capstan
