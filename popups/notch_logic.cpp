/*
 * Holds the notch popup's radio side. At construction it reads the switch and sends its opposite,
 * then reads the width and the step. Afterwards it keeps its own belief of the switch and sends
 * toggle and width choices, each with polling paused.
 */
#include "popups/notch_logic.h"

#include <string_view>

#include "popups/answer_number.h"
#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr int kHzPerStep = 10;
// The width answer is the menu item and one digit.
constexpr std::size_t kWidthDigit = 8;

}  // namespace

NotchControl::NotchControl(PopupRadio& radio) : radio_(radio) {
    on_ = !ReadNumberSwitch(radio_, "BP00", 4);
    SendPaused(radio_, {SwitchCommand()});
    const std::string width = radio_.Query("EX030204");
    // The digit is at index 8 of the answer; for example "EX0302041" is longer than 8 characters
    // and its digit 1 makes it wide. A shorter or unreadable answer gives 0, narrow.
    wide_ = width.size() > kWidthDigit &&
            NumberAt(std::string_view(width).substr(kWidthDigit, 1), 0).value_or(0) != 0;
    step_ = ReadField(radio_, kNotchStepField);
}

std::string NotchControl::ToggleLabel() const {
    return OnOffLabel("Notch", on_);
}

void NotchControl::SetOn(bool on) {
    on_ = on;
    SendPaused(radio_, {SwitchCommand()});
}

void NotchControl::SelectWidth(int width) {
    SendPaused(radio_, {Printed("EX030204%d", width)});
}

std::string NotchControl::SwitchCommand() const {
    return on_ ? "BP00001" : "BP00000";
}

std::string NotchStepLabel(int step) {
    // For example, step 160 is 1600 Hz.
    return HzText(step * kHzPerStep);
}

std::string NotchStepCommand(int step) {
    // For example, step 5 gives "BP01005".
    return Printed("BP01%03d", step);
}

}  // namespace popups
