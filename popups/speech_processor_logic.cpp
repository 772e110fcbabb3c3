/*
 * Builds the speech processor's commands and reads its state from the radio. ReadProcessor only
 * queries. SwitchProcessorOn and SwitchProcessorOff send with polling paused through SendPaused.
 * SendProcessorLevel sends under whatever pause the caller holds.
 */
#include "popups/speech_processor_logic.h"

#include <algorithm>

#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr char kSwitchQuery[] = "PR0";
constexpr char kSwitchOn[] = "PR01";
constexpr char kSwitchOff[] = "PR00";
// Where the switch's digit starts: after the echo of its query.
constexpr std::size_t kSwitchPosition = 3;

}  // namespace

int LimitProcessorLevel(int level) {
    return std::clamp(level, kProcessorLevelMin, kProcessorLevelMax);
}

std::string ProcessorLevelCommand(int level) {
    return Printed("PL%03d", level);
}

ProcessorOpening ReadProcessor(PopupRadio& radio, int rememberedLevel) {
    ProcessorOpening opening;
    opening.on = ReadNumberSwitch(radio, kSwitchQuery, kSwitchPosition);
    // A level is set even when the processor is off. For example, a remembered 150 becomes 100 and
    // a remembered 0 becomes 1.
    opening.level = LimitProcessorLevel(rememberedLevel);
    if (opening.on) {
        AnswerField level = kProcessorLevelField;
        level.fallback = rememberedLevel;
        opening.level = ReadField(radio, level);
    }
    return opening;
}

int SwitchProcessorOn(PopupRadio& radio, int rememberedLevel) {
    const int level = LimitProcessorLevel(rememberedLevel);
    // Both commands go out in one paused batch. A remembered 150 is sent as "PL100" after "PR01".
    SendPaused(radio, {kSwitchOn, ProcessorLevelCommand(level)});
    return level;
}

void SwitchProcessorOff(PopupRadio& radio) {
    SendPaused(radio, {kSwitchOff});
}

void SendProcessorLevel(PopupRadio& radio, int level, bool switchOn) {
    // The level goes out before "PR01", so the processor comes on at the slider's level.
    radio.Send(ProcessorLevelCommand(level));
    if (switchOn) {
        radio.Send(kSwitchOn);
    }
}

}  // namespace popups
