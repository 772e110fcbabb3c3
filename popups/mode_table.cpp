/*
 * Maps between the mode popup's rows and the radio: the command a click sends, and the rows to
 * mark for the cached modes.
 */
#include "popups/mode_table.h"

namespace popups {
namespace {

int RowOf(std::int32_t mode) {
    for (std::size_t row = 0; row < kModeTable.size(); ++row) {
        // A mode of 0, or a code not in the table, matches no row and gives -1.
        if (static_cast<char>(mode) == kModeTable[row].code) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

}  // namespace

std::string ModeCommand(bool isColumnA, bool vfoAIsMain, char code) {
    // For example, column B with VFO A on main gives false == true, so the command is "MD1", and
    // code '2' makes it "MD12".
    std::string command = isColumnA == vfoAIsMain ? "MD0" : "MD1";
    command += code;
    return command;
}

ModeMarks MarkedRows(bool vfoAIsMain, std::int32_t modeMain, std::int32_t modeSub) {
    const std::int32_t modeA = vfoAIsMain ? modeMain : modeSub;
    const std::int32_t modeB = vfoAIsMain ? modeSub : modeMain;
    return ModeMarks{RowOf(modeA), RowOf(modeB)};
}

}  // namespace popups
