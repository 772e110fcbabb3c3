/*
 * Holds the contour switch state the popup believes in and the values its sliders open at, sending
 * switch commands through the radio.
 */
#include "popups/contour_logic.h"

namespace popups {

ContourControl::ContourControl(PopupRadio& radio) : radio_(radio) {
    // An empty answer reads as off, so the first command then switches it on.
    on_ = !SwitchAnswerOn(radio_.Query("CO00"));
    radio_.Send(SwitchCommand());
    for (std::size_t row = 0; row < kContourRows.size(); ++row) {
        // Each value is clamped to its row's range: a width answer of 15 opens at 11.
        values_[row] = ReadField(radio_, kContourRows[row].field);
    }
}

std::string ContourControl::ButtonLabel() const {
    return on_ ? "Contour: On" : "Contour: Off";
}

void ContourControl::Toggle() {
    on_ = !on_;
    SendPaused(radio_, {SwitchCommand()});
}

std::string ContourControl::SwitchCommand() const {
    return on_ ? "CO000001" : "CO000000";
}

}  // namespace popups
