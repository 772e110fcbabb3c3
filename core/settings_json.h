#pragma once

#include <string>
#include <string_view>

namespace core {

// The small, lenient key-by-key scanner and writer of the user settings file. Not a JSON parser:
// a key is found at its first quoted occurrence anywhere in the text.

// The raw value text after "key": a quoted value up to and including its closing quote, else up
// to the next ",", "}" or line break; trailing blanks and tabs removed. Empty when the key or
// its ":" is missing.
std::string ExtractJsonValue(std::string_view text, std::string_view key);

// The integer at the start of raw (leading white space and a sign allowed, digits up to the
// first non-digit); the fallback when raw is empty, "null", holds no number or the number does
// not fit an int.
int ParseIntOr(const std::string& raw, int fallback);

// Each backslash doubled and a backslash before each double quote; nothing else escaped.
std::string JsonEscape(std::string_view text);

// "null" for empty text, else the escaped text in double quotes.
std::string JsonStringOrNull(std::string_view text);

// "null" when value equals the sentinel, else its decimal text.
std::string JsonIntOrNull(int value, int sentinel);

// The text of a raw quoted value with the escapes of JsonEscape undone; empty text for null,
// for anything shorter than two characters and for anything not in double quotes.
std::string JsonStringOrEmpty(std::string_view raw);

}  // namespace core
