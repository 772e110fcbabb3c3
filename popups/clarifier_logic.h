#pragma once

#include <string>
#include <vector>

#include "popups/answer_field.h"
#include "popups/popup_radio.h"

// What the clarifier popup reads, shows and sends. Without split it works on the main side
// alone; in split the receive offset is the main side's and the transmit offset the sub
// side's, and the two switches go to both sides.
namespace popups {

enum class ClarSide { Main, Sub };

inline constexpr int kClarOffsetLimitHz = 9999;
// The offset slider's steps for the arrow and the page keys.
inline constexpr int kClarLineSize = 5;
inline constexpr int kClarPageSize = 50;

// "0 Hz" for 0, otherwise the offset with its sign: +150 Hz, -20 Hz.
std::string ClarOffsetText(int offsetHz);
// The offset command of a side: CF001+0150, CF101-0020, CF001+0000.
std::string ClarOffsetCommand(ClarSide side, int offsetHz);
// The offset of a side as read at opening: the "CF001" or "CF101" answer, a sign and four
// digits from position 5, within ±9999 Hz; 0 when the answer has none.
const AnswerField& ClarOffsetField(ClarSide side);

// The switch commands for the receive and transmit switches: CF00011000 for both on, and in
// split the same digits for the sub side after it.
std::vector<std::string> ClarSwitchCommands(bool split, bool rxOn, bool txOn);

struct ClarifierOpening {
    int mainOffsetHz = 0;
    int subOffsetHz = 0;  // read only in split
};

// The opening queries: the main side's offset, and in split the sub side's; nothing is sent.
ClarifierOpening ReadClarOffsets(PopupRadio& radio, bool split);

// A toggle changed: sends the switch commands, polling paused around them.
void SendClarState(PopupRadio& radio, bool split, bool rxOn, bool txOn);
// A "Set ... to 0" button: sends the side's zero offset, polling paused around it.
void ResetClarOffset(PopupRadio& radio, ClarSide side);

}  // namespace popups
