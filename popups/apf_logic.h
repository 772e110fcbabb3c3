#pragma once

#include <string>

#include "popups/answer_field.h"
#include "popups/popup_radio.h"

// What the APF popup asks, sends and shows: the audio peak filter of the main receiver, its
// width (off, narrow, medium, wide) and its centre offset in 10 Hz steps.
namespace popups {

// The width radio buttons, in their order on screen.
enum ApfWidth : int { kApfOff = 0, kApfNarrow = 1, kApfMedium = 2, kApfWide = 3 };

// The frequency step: 0 to 50, 10 Hz each, the centre the value without an answer. Also the
// slider's range.
inline constexpr int kApfCentreStep = 25;
inline constexpr AnswerField kApfStepField{"CO03", 8, 6, kApfCentreStep, 0, 50};

// What the popup shows when it opens.
struct ApfOpening {
    int width = kApfOff;
    int step = kApfCentreStep;
};

// Reads the APF switch and toggles it: an APF that is on is switched off and Off shown; one
// that is off is switched on with medium width and Medium shown. Without an answer the radio's
// state is unknown: nothing is sent, since switching on would also overwrite the width menu
// setting, and Off is shown. Then reads the frequency step, limited to the slider's range so
// that the label tells what the slider shows. Polling is not paused.
ApfOpening OpenApf(PopupRadio& radio);

// A width radio button chosen: Off switches the APF off, the others switch it on and set the
// width menu item, with polling paused.
void SelectApfWidth(PopupRadio& radio, int width);

// "%+d Hz" of the offset from the centre: "-250 Hz" at 0, "+0 Hz" at 25, "+250 Hz" at 50.
std::string ApfStepLabel(int step);
// "CO0300" and the step in two digits.
std::string ApfStepCommand(int step);

}  // namespace popups
