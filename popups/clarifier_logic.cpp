#include "popups/clarifier_logic.h"

#include <algorithm>
#include <cstdio>

#include "popups/answer_number.h"
#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr std::size_t kOffsetPosition = 5;

const char* OffsetCommandOf(ClarSide side) {
    return side == ClarSide::Main ? "CF001" : "CF101";
}

}  // namespace

std::string ClarOffsetText(int offsetHz) {
    return offsetHz == 0 ? std::string("0 Hz") : SignedHzText(offsetHz);
}

std::string ClarOffsetCommand(ClarSide side, int offsetHz) {
    char command[24];
    std::snprintf(command, sizeof command, "%s%+05d", OffsetCommandOf(side), offsetHz);
    return command;
}

int ClarOffsetFromAnswer(std::string_view answer) {
    return std::clamp(AnswerNumber(answer, kOffsetPosition + 1, kOffsetPosition, 0),
                      -kClarOffsetLimitHz, kClarOffsetLimitHz);
}

std::vector<std::string> ClarSwitchCommands(bool split, bool rxOn, bool txOn) {
    char digits[3] = {rxOn ? '1' : '0', txOn ? '1' : '0', '\0'};
    std::vector<std::string> commands{std::string("CF000") + digits + "000"};
    if (split) {
        commands.push_back(std::string("CF100") + digits + "000");
    }
    return commands;
}

ClarifierOpening ReadClarOffsets(RadioPort& radio, bool split) {
    ClarifierOpening opening;
    opening.mainOffsetHz = ClarOffsetFromAnswer(radio.Query(OffsetCommandOf(ClarSide::Main)));
    if (split) {
        opening.subOffsetHz = ClarOffsetFromAnswer(radio.Query(OffsetCommandOf(ClarSide::Sub)));
    }
    return opening;
}

void SendClarState(RadioPort& radio, bool split, bool rxOn, bool txOn) {
    PortPause pause(radio);
    for (const std::string& command : ClarSwitchCommands(split, rxOn, txOn)) {
        radio.Send(command);
    }
}

void ResetClarOffset(RadioPort& radio, ClarSide side) {
    PortPause pause(radio);
    radio.Send(ClarOffsetCommand(side, 0));
}

}  // namespace popups
