#pragma once

#include <string>

#include "popups/answer_field.h"
#include "popups/popup_radio.h"

// What the speech processor popup reads and sends. The popup remembers a level of its own (the
// user's settings hold it): it is restored when the processor is switched on and shown while
// the processor is off.
namespace popups {

// The level in a "PL" answer (three digits from position 2), within 1 to 100. Its fallback is
// the remembered level, which the popup hands in.
inline constexpr AnswerField kProcessorLevelField{"PL", 3, 2, 1, 1, 100};
inline constexpr int kProcessorLevelMin = kProcessorLevelField.minimum;
inline constexpr int kProcessorLevelMax = kProcessorLevelField.maximum;

// A level within 1 to 100.
int LimitProcessorLevel(int level);
// The level command: PL037.
std::string ProcessorLevelCommand(int level);

struct ProcessorOpening {
    bool on = false;
    int level = kProcessorLevelMin;
};

// The opening queries; nothing is sent. "PR0" says whether the processor is on (an answer
// without a number counts as off); only when it is on is "PL" asked for the level, and the
// remembered level stands when it is not or the answer has none.
ProcessorOpening ReadProcessor(PopupRadio& radio, int rememberedLevel);

// The toggle switched the processor on: sends "PR01" and the remembered level, polling paused
// around them; the level within 1 to 100, for the slider.
int SwitchProcessorOn(PopupRadio& radio, int rememberedLevel);
// The toggle switched it off: sends "PR00", polling paused around it.
void SwitchProcessorOff(PopupRadio& radio);
// A slider position: sends the level, then "PR01" when the processor was off. Polling is
// left as the caller holds it (paused for a drag and for a click).
void SendProcessorLevel(PopupRadio& radio, int level, bool switchOn);

}  // namespace popups
