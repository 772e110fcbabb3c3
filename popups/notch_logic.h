#pragma once

#include <string>

#include "popups/answer_field.h"
#include "popups/popup_radio.h"

// What the notch popup asks, sends and shows: the manual notch of the main receiver, on or
// off, narrow or wide, and its frequency in 10 Hz steps.
namespace popups {

// The frequency step: 1 to 320 (10 Hz to 3200 Hz), 160 without an answer. Also the slider's
// range.
inline constexpr AnswerField kNotchStepField{"BP01", 5, 4, 160, 1, 320};

// The notch switch as the popup believes it: set when the popup opens, then the toggle's.
class NotchControl {
public:
    // Reads the switch and sends the opposite (on, when there is no answer) with polling
    // paused, the one opening send of the slider popups that is; then reads the width and the
    // frequency step.
    explicit NotchControl(PopupRadio& radio);

    bool on() const { return on_; }
    // The width menu item read at opening is not 0. A missing or unreadable answer is narrow.
    bool wide() const { return wide_; }
    int step() const { return step_; }
    // "Notch  ON " or "Notch OFF".
    std::string ToggleLabel() const;
    // The toggle pressed or released: sends the switch with polling paused.
    void SetOn(bool on);
    // A width radio button: 0 narrow, 1 wide, sent with polling paused.
    void SelectWidth(int width);

private:
    // BP00001 or BP00000.
    std::string SwitchCommand() const;

    PopupRadio& radio_;
    bool on_ = false;
    bool wide_ = false;
    int step_ = kNotchStepField.fallback;
};

// "%d Hz" of the step's frequency.
std::string NotchStepLabel(int step);
// "BP01" and the step in three digits.
std::string NotchStepCommand(int step);

}  // namespace popups
