/*
 * Converts between the Band Definitions page's mode check boxes and the `modes` text, and cleans
 * and checks the limits typed into the segment editor. It also finds the box position of a licence
 * class. Nothing here touches a window or the database.
 */
#include "configdialog/band_segments.h"

#include "core/radio_state.h"

namespace configdialog {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

ModeTicks DecodeModes(std::string_view modes) {
    ModeTicks ticks{};
    for (std::size_t i = 0; i < kBandModeCount; ++i) {
        // This is a plain search for one character, so the order of the codes and any repeats in
        // the stored text do not matter. A character that is no code is ignored.
        ticks[i] = modes.find(kBandModeCodes[i]) != std::string_view::npos;
    }
    return ticks;
}

std::string EncodeModes(const ModeTicks& ticks) {
    std::string modes;
    for (std::size_t i = 0; i < kBandModeCount; ++i) {
        if (ticks[i]) {
            modes += kBandModeCodes[i];
        }
    }
    return modes;
}

std::string StripCommas(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c != ',') {
            plain += c;
        }
    }
    // Commas go from anywhere but white space only from the end: "14,000,000 " becomes "14000000",
    // while a leading space stays.
    while (!plain.empty() && IsWhiteSpace(plain.back())) {
        plain.pop_back();
    }
    return plain;
}

LimitsCheck CheckBandLimits(std::string_view lower, std::string_view upper) {
    if (lower.empty() || upper.empty()) {
        return LimitsCheck::Missing;
    }
    // Equal limits are refused too, e.g. "7000" and "7000" give NotAscending.
    if (core::ParseInt64OrZero(lower) >= core::ParseInt64OrZero(upper)) {
        return LimitsCheck::NotAscending;
    }
    return LimitsCheck::Ok;
}

std::size_t LicensePosition(const std::vector<int>& classIndexes, int licenseIndex) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < classIndexes.size(); ++i) {
        if (classIndexes[i] == licenseIndex) {
            position = i;
        }
    }
    return position;
}

}  // namespace configdialog
