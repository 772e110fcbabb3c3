#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The comma-grouped frequency entries of the Set Frequency dialog; the configuration dialog's
// comma entries share its digit rule.
namespace core {

// The largest frequency an "FA"/"FB" command carries: nine digits.
inline constexpr std::int64_t kMaxCommandFrequency = 999'999'999;

// Digits with "," before every third one from the right: "14074000" gives "14,074,000".
std::string GroupThousands(const std::string& digits);

// What an entry shows after a change: only its digits, read as a number (0 beyond the 64-bit
// range, so leading zeros go) and grouped; empty when it holds no digit.
std::string ReformatFrequencyDigits(std::string_view text);

// Hz from an entry: without "," and trailing blanks the whole text must be a 64-bit decimal
// number; 0 for anything else and for values of 0 or less.
std::int64_t ParseFrequencyText(std::string_view text);

// An entry's first text: empty for 0 or less.
std::string FormatThousands(std::int64_t hz);

// What OK sends for the two entries' values: "FA" then "FB", each only for a value above 0.
std::vector<std::string> SetFrequencyCommands(std::int64_t vfoAHz, std::int64_t vfoBHz);

}  // namespace core
