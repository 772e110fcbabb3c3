#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Mode Visibility page without its window: its rows, the `mode` table they are stored in,
// and which controls the page enables.
namespace configdialog {

// One `mode` row; the list order is the bar's button order.
struct ModeVisRow {
    std::string name;
    bool shown = false;
    std::string yMode;  // the radio mode code(s) the button stands for; empty for a mode added here
    bool perm = false;  // a fundamental mode, which cannot be deleted

    bool operator==(const ModeVisRow&) const = default;
};

// The rows by their stored number.
std::vector<ModeVisRow> ReadModeTable();

// Rewrites the table from the rows in list order, in one transaction, numbered on from the
// highest number stored before; a failure leaves the table as it was. Two rows of one name
// cannot both be stored, and the whole rewrite fails then.
bool SaveModeRows(const std::vector<ModeVisRow>& rows);

// The one-character mode code a row stands for, "0" for a pair ("12") or none.
std::string ModeCodeOf(std::string_view yMode);

// True when a row has this name already (the table's key, where letter case counts).
bool IsModeNameTaken(const std::vector<ModeVisRow>& rows, std::string_view name);

// Which of the page's controls are enabled. The editor is the name field and the visibility
// choice.
struct ModeVisEnables {
    bool show = false;
    bool hide = false;
    bool shiftUp = false;
    bool shiftDown = false;
    bool add = false;
    bool remove = false;
    bool accept = false;
    bool discard = false;
    bool editor = false;

    bool operator==(const ModeVisEnables&) const = default;
};
// While adding only the editor with Accept and Discard; otherwise the list's buttons follow the
// selection, Add needs none, and a permanent row cannot be deleted.
ModeVisEnables ModeVisControlStates(bool adding, std::optional<std::size_t> selected,
                                    const std::vector<ModeVisRow>& rows);

}  // namespace configdialog
