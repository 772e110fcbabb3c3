#include "popups/speech_processor_logic.h"

#include <algorithm>
#include <cstdio>

#include "popups/answer_number.h"

namespace popups {
namespace {

constexpr char kSwitchQuery[] = "PR0";
constexpr char kSwitchOn[] = "PR01";
constexpr char kSwitchOff[] = "PR00";
constexpr char kLevelQuery[] = "PL";
// Where the numbers start: after the echo of their query.
constexpr std::size_t kSwitchPosition = 3;
constexpr std::size_t kLevelPosition = 2;

}  // namespace

int LimitProcessorLevel(int level) {
    return std::clamp(level, kProcessorLevelMin, kProcessorLevelMax);
}

std::string ProcessorLevelCommand(int level) {
    char command[16];
    std::snprintf(command, sizeof command, "PL%03d", level);
    return command;
}

ProcessorOpening ReadProcessor(RadioPort& radio, int rememberedLevel) {
    ProcessorOpening opening;
    opening.on =
        AnswerNumber(radio.Query(kSwitchQuery), kSwitchPosition + 1, kSwitchPosition, 0) != 0;
    int level = rememberedLevel;
    if (opening.on) {
        level = AnswerNumber(radio.Query(kLevelQuery), kLevelPosition + 1, kLevelPosition,
                             rememberedLevel);
    }
    opening.level = LimitProcessorLevel(level);
    return opening;
}

int SwitchProcessorOn(RadioPort& radio, int rememberedLevel) {
    PortPause pause(radio);
    radio.Send(kSwitchOn);
    const int level = LimitProcessorLevel(rememberedLevel);
    radio.Send(ProcessorLevelCommand(level));
    return level;
}

void SwitchProcessorOff(RadioPort& radio) {
    PortPause pause(radio);
    radio.Send(kSwitchOff);
}

void SendProcessorLevel(RadioPort& radio, int level, bool switchOn) {
    radio.Send(ProcessorLevelCommand(level));
    if (switchOn) {
        radio.Send(kSwitchOn);
    }
}

}  // namespace popups
