/*
 * Formats the clarifier's offset and switch commands, picks the answer field each side is read
 * from, and sends through the radio with polling paused. The main side's commands start CF0 and
 * the sub side's CF1.
 */
#include "popups/clarifier_logic.h"

#include "popups/value_texts.h"

namespace popups {
namespace {

// Six characters suffice, so an answer of "CF001+" has no digit at position 5 and reads as 0.
constexpr AnswerField kMainOffsetField{"CF001", 6, 5, 0, -kClarOffsetLimitHz, kClarOffsetLimitHz};
constexpr AnswerField kSubOffsetField{"CF101", 6, 5, 0, -kClarOffsetLimitHz, kClarOffsetLimitHz};

}  // namespace

std::string ClarOffsetText(int offsetHz) {
    return offsetHz == 0 ? std::string("0 Hz") : SignedHzText(offsetHz);
}

std::string ClarOffsetCommand(ClarSide side, int offsetHz) {
    // With %+05d the sign counts toward the width of five, which leaves four zero-padded digits.
    return Printed(side == ClarSide::Main ? "CF001%+05d" : "CF101%+05d", offsetHz);
}

const AnswerField& ClarOffsetField(ClarSide side) {
    return side == ClarSide::Main ? kMainOffsetField : kSubOffsetField;
}

std::vector<std::string> ClarSwitchCommands(bool split, bool rxOn, bool txOn) {
    // Two digits and a terminator, appended as a C string: receive on and transmit off gives
    // CF00010000.
    char digits[3] = {rxOn ? '1' : '0', txOn ? '1' : '0', '\0'};
    std::vector<std::string> commands{std::string("CF000") + digits + "000"};
    if (split) {
        commands.push_back(std::string("CF100") + digits + "000");
    }
    return commands;
}

ClarifierOpening ReadClarOffsets(PopupRadio& radio, bool split) {
    ClarifierOpening opening;
    opening.mainOffsetHz = ReadField(radio, ClarOffsetField(ClarSide::Main));
    if (split) {
        // Without split the CF101 query is never sent and subOffsetHz stays 0.
        opening.subOffsetHz = ReadField(radio, ClarOffsetField(ClarSide::Sub));
    }
    return opening;
}

void SendClarState(PopupRadio& radio, bool split, bool rxOn, bool txOn) {
    // One pause spans the loop, so the main and sub commands go out under the same pause.
    PollPause pause(radio);
    for (const std::string& command : ClarSwitchCommands(split, rxOn, txOn)) {
        radio.Send(command);
    }
}

void ResetClarOffset(PopupRadio& radio, ClarSide side) {
    SendPaused(radio, {ClarOffsetCommand(side, 0)});
}

}  // namespace popups
