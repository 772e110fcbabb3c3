#pragma once

#include <array>
#include <string>

#include "popups/answer_field.h"
#include "popups/popup_radio.h"

// What the contour popup asks, sends and shows: the contour filter of the main receiver, on or
// off, with its centre frequency, width and level.
namespace popups {

// One slider row: its name, the field read at opening (whose range is the slider's), and the
// formats of its value label and command, each taking the slider value.
struct ContourRow {
    const char* name;
    AnswerField field;
    const char* labelFormat;
    const char* commandFormat;
};

// Top to bottom. The level is sent with a sign and two digits, as the menu item takes it:
// EX030202-40, EX030202+05, EX030202+00.
inline constexpr std::array<ContourRow, 3> kContourRows{{
    {"Center", {"CO01", 5, 4, 1000, 10, 3200}, "%d Hz", "CO01%04d"},
    {"Width", {"EX030203", 9, 8, 5, 1, 11}, "%d", "EX030203%02d"},
    {"Level", {"EX030202", 9, 8, 0, -40, 20}, "%+d dB", "EX030202%+03d"},
}};

// The contour switch as the popup believes it: set when the popup opens, flipped by its button.
// The radio is read once only, so the button always sends the opposite of what was last sent.
class ContourControl {
public:
    // Reads the switch and sends the opposite (on, when there is no answer), then reads the
    // three rows' values in table order. Polling is not paused.
    explicit ContourControl(PopupRadio& radio);

    bool on() const { return on_; }
    // The value each row's slider opens at.
    const std::array<int, 3>& values() const { return values_; }
    // "Contour: On" or "Contour: Off".
    std::string ButtonLabel() const;
    // The button: flips the switch and sends it with polling paused.
    void Toggle();

private:
    // CO000001 or CO000000.
    std::string SwitchCommand() const;

    PopupRadio& radio_;
    bool on_ = false;
    std::array<int, 3> values_{};
};

}  // namespace popups
