/*
 * Builds the APF commands and reads the popup's opening state: the switch through CO02, the width
 * through a menu item, and the centre step through CO03.
 */
#include "popups/apf_logic.h"

#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr char kApfOffCommand[] = "CO020000";
constexpr char kApfOnCommand[] = "CO020001";
// The width menu item and 0 narrow, 1 medium, 2 wide.
constexpr char kApfWidthFormat[] = "EX030201%d";
constexpr int kHzPerStep = 10;

std::string WidthCommand(int width) {
    // Width buttons 1 to 3 map to menu values 0 to 2: Wide (3) sends EX0302012.
    return Printed(kApfWidthFormat, width - kApfNarrow);
}

}  // namespace

ApfOpening OpenApf(PopupRadio& radio) {
    ApfOpening opening;
    const std::string answer = radio.Query("CO02");
    if (!answer.empty()) {
        if (SwitchAnswerOn(answer)) {
            radio.Send(kApfOffCommand);
            opening.width = kApfOff;
        } else {
            radio.Send(kApfOnCommand);
            radio.Send(WidthCommand(kApfMedium));
            opening.width = kApfMedium;
        }
    }
    opening.step = ReadField(radio, kApfStepField);
    return opening;
}

void SelectApfWidth(PopupRadio& radio, int width) {
    if (width == kApfOff) {
        SendPaused(radio, {kApfOffCommand});
    } else if (width >= kApfNarrow && width <= kApfWide) {
        SendPaused(radio, {kApfOnCommand, WidthCommand(width)});
    }
}

std::string ApfStepLabel(int step) {
    // Step 30 is five steps above the centre: +50 Hz.
    return SignedHzText((step - kApfCentreStep) * kHzPerStep);
}

std::string ApfStepCommand(int step) {
    // Step 7 sends CO030007.
    return Printed("CO0300%02d", step);
}

}  // namespace popups
