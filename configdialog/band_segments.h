#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The Band Definitions page's rules that need no window: the allowed-modes check boxes and
// their `modes` text, the limits the editor accepts, and which licence class the box shows.
namespace configdialog {

inline constexpr std::size_t kBandModeCount = 15;
// Box i stands for mode code kBandModeCodes[i].
inline constexpr std::string_view kBandModeCodes = "12738C694BAF5DE";
inline constexpr std::array<std::string_view, kBandModeCount> kBandModeLabels{
    "LSB", "USB",  "CW-L",    "CW-U",      "DATA-L", "DATA-U", "RTTY-L", "RTTY-U",
    "FM",  "FM-N", "FM-DATA", "FM-DATA-N", "AM",     "AM-N",   "PSK"};

using ModeTicks = std::array<bool, kBandModeCount>;

// A box is ticked when its code occurs anywhere in the text.
ModeTicks DecodeModes(std::string_view modes);
// The codes of the ticked boxes in box order ("123" for LSB, USB and CW-U).
std::string EncodeModes(const ModeTicks& ticks);

// The text without any "," and without white space at its end.
std::string StripCommas(std::string_view text);

enum class LimitsCheck {
    Ok,
    Missing,       // a limit is empty
    NotAscending,  // the lower limit is not below the upper one
};

// Judges the limits as StripCommas left them; a text that is no number counts as 0.
LimitsCheck CheckBandLimits(std::string_view lower, std::string_view upper);

// The box position of the licence class `licenseIndex` among the classes' indexes in box
// order: the last that matches, 0 when none does.
std::size_t LicensePosition(const std::vector<int>& classIndexes, int licenseIndex);

}  // namespace configdialog
