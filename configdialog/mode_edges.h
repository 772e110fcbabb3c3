#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Mode Edges page without its window: the `band_edges` rows, what a cell's text counts as,
// and saving the changed rows.
namespace configdialog {

// One mode's guards in Hz below and above the dial frequency.
struct ModeEdgeValues {
    std::string modeNumber;  // the table's key, a mode code
    std::string modeName;
    int lower = 0;
    int upper = 0;
};

// Every row by mode name; a limit that is no 32-bit number reads as 0.
std::vector<ModeEdgeValues> ReadModeEdges();

// A cell's value: its text without "," read as a decimal number, 0 when there is none (an
// empty cell too). Nothing when the number is beyond 32 bits, which no row can hold.
std::optional<int> EdgeCellValue(std::string_view text);

// Writes the rows' guards in one transaction, so that a failure leaves every row as it was.
bool SaveModeEdges(const std::vector<ModeEdgeValues>& changed);

}  // namespace configdialog
