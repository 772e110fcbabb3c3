#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace capstan {

enum class JsonType : std::uint32_t { Null = 0, String = 1, Number = 2, Bool = 3, Object = 4 };

// A value of the server's small JSON dialect: objects, strings, numbers, true, false and null
// (no arrays). Lookups never fail: an absent member is the shared null value.
struct JsonValue {
    JsonType type = JsonType::Null;
    std::string text;
    double number = 0.0;
    bool boolean = false;
    std::map<std::string, JsonValue> members;

    // The member of that name, or the shared null value (also on a value that is no Object).
    const JsonValue& Get(const std::string& name) const;
    // True only for an Object that has the member.
    bool Contains(const std::string& name) const;

    bool IsString() const { return type == JsonType::String; }
    bool IsNumber() const { return type == JsonType::Number; }
    bool IsObject() const { return type == JsonType::Object; }
};

// The one process-wide Null value that lookups return for absent members.
const JsonValue& SharedJsonNull();

// Objects nest at most this deep; deeper input throws the reader's error rather than
// running the stack out.
inline constexpr int kMaxJsonDepth = 64;

// The reader is lenient: missing commas and colons, unterminated strings and objects, and a
// backslash simply takes the next character. It throws std::runtime_error only when an
// object or a string is required and not there, or when objects nest too deep.
JsonValue ParseJsonValue(const std::string& text, std::size_t& pos);
JsonValue ParseJsonObject(const std::string& text, std::size_t& pos);
std::string ParseJsonString(const std::string& text, std::size_t& pos);
void SkipJsonWhitespace(const std::string& text, std::size_t& pos);

}  // namespace capstan
