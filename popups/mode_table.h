#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The modes the mode popup offers, and what its rows mean for the radio.
namespace popups {

struct ModeRow {
    char code;  // the radio's mode character after "MD0" or "MD1"
    std::string_view name;
};

// Shown top to bottom in this order, which is the order of the codes 1 to F.
inline constexpr std::array<ModeRow, 15> kModeTable{{
    {'1', "LSB"},
    {'2', "USB"},
    {'3', "CW-U"},
    {'4', "FM"},
    {'5', "AM"},
    {'6', "RTTY-L"},
    {'7', "CW-L"},
    {'8', "DATA-L"},
    {'9', "RTTY-U"},
    {'A', "DATA-FM"},
    {'B', "FM-N"},
    {'C', "DATA-U"},
    {'D', "AM-N"},
    {'E', "PSK"},
    {'F', "DATA-FM-N"},
}};

// The command a row click sends. "MD0" sets the main side and "MD1" the sub side, so column
// "VFO A" addresses whichever side VFO A is on and column "VFO B" the other one.
std::string ModeCommand(bool isColumnA, bool vfoAIsMain, char code);

// The row of kModeTable marked in each column, -1 for none.
struct ModeMarks {
    int columnA = -1;
    int columnB = -1;
};

// The marks for the cached main and sub modes (character codes; 0 before the first poll
// answer, which marks nothing, as does a code outside the table).
ModeMarks MarkedRows(bool vfoAIsMain, std::int32_t modeMain, std::int32_t modeSub);

}  // namespace popups
