/*
 * Converts between the Set Frequency entries' text and Hz, and builds the VFO commands that OK
 * sends. ReformatFrequencyDigits and FormatThousands produce comma-grouped text through
 * GroupThousands, ParseFrequencyText reads that text back, and SetFrequencyCommands hands the
 * positive values to VfoFrequencyCommand.
 */
#include "core/frequency_entry.h"

#include <charconv>

#include "core/vfo_command.h"

namespace core {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string GroupThousands(const std::string& digits) {
    std::string grouped = digits;
    // Commas go in from the right, so the positions still to come stay valid: "14074000" gets one
    // at 5, then one at 2, giving "14,074,000".
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(grouped.size()) - 3; at > 0; at -= 3) {
        grouped.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return grouped;
}

std::string ReformatFrequencyDigits(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (IsDigit(c)) {
            digits += c;
        }
    }
    if (digits.empty()) {
        return "";
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        value = 0;
    }
    // Going through the number drops leading zeros, so "00140" shows as "140".
    return GroupThousands(std::to_string(value));
}

std::int64_t ParseFrequencyText(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c != ',') {
            plain += c;
        }
    }
    // Only trailing blanks are removed, so " 14" fails from_chars below and gives 0.
    while (!plain.empty() && (plain.back() == ' ' || plain.back() == '\t' || plain.back() == '\r' ||
                              plain.back() == '\n')) {
        plain.pop_back();
    }
    if (plain.empty()) {
        return 0;
    }
    // from_chars takes "-" but not "+".
    const char* begin = plain.data();
    const char* const end = plain.data() + plain.size();
    if (*begin == '+') {
        ++begin;
    }
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // A stop short of the end rejects text such as "14k".
    if (error != std::errc() || stop != end || value <= 0) {
        return 0;
    }
    return value;
}

std::string FormatThousands(std::int64_t hz) {
    return hz <= 0 ? "" : GroupThousands(std::to_string(hz));
}

std::vector<std::string> SetFrequencyCommands(std::int64_t vfoAHz, std::int64_t vfoBHz) {
    std::vector<std::string> commands;
    if (vfoAHz > 0) {
        commands.push_back(VfoFrequencyCommand(Vfo::A, vfoAHz));
    }
    if (vfoBHz > 0) {
        commands.push_back(VfoFrequencyCommand(Vfo::B, vfoBHz));
    }
    return commands;
}

}  // namespace core
