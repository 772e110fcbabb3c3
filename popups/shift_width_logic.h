#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "popups/answer_field.h"
#include "popups/popup_radio.h"

// What the shift and width popup reads, shows and sends: the IF shift of the main side in
// steps of 20 Hz, and its receive width as the radio's width index (1 to 23), shown in Hz from
// the table of the mode the popup opened in.
namespace popups {

// Receive widths in Hz by width index; entry 0 is never shown.
using WidthTable = std::array<std::int32_t, 24>;

inline constexpr WidthTable kWidthTableSsb{0,    300,  400,  600,  850,  1100, 1200, 1500,
                                           1650, 1800, 1950, 2100, 2250, 2400, 2450, 2500,
                                           2600, 2700, 2800, 2900, 3000, 3200, 3500, 4000};
inline constexpr WidthTable kWidthTableCw{0,    50,   100,  150,  200,  250,  300,  350,
                                          400,  450,  500,  600,  800,  1200, 1400, 1700,
                                          2000, 2400, 3000, 3200, 3500, 4000, 4000, 4000};
// Tables of their own, although they hold the values of another.
inline constexpr WidthTable kWidthTableAm = kWidthTableSsb;
inline constexpr WidthTable kWidthTableAmN = kWidthTableCw;
inline constexpr WidthTable kWidthTableFm = kWidthTableCw;

// The table for the mode of an "MD0" answer, whose last character is the mode code. An empty
// answer, and any code the table of modes does not name, counts as SSB.
const WidthTable& WidthTableFor(std::string_view modeAnswer);

inline constexpr int kShiftLimitHz = 1200;
inline constexpr int kShiftStepHz = 20;
inline constexpr int kShiftSliderLimit = kShiftLimitHz / kShiftStepHz;
inline constexpr int kWidthIndexMin = 1;
inline constexpr int kWidthIndexMax = 23;

// The shift in an "IS0" answer (a sign and four digits from position 4), within ±1200 Hz; 0
// when the answer has none. The width index in an "SH0" answer (from position 4), within 1 to
// 23; 1 when it has none.
inline constexpr AnswerField kShiftField{"IS0", 5, 4, 0, -kShiftLimitHz, kShiftLimitHz};
inline constexpr AnswerField kWidthIndexField{
    "SH0", 5, 4, kWidthIndexMin, kWidthIndexMin, kWidthIndexMax,
};

// The shift slider's position for a shift in Hz, truncated towards zero (+510 Hz is 25).
int ShiftSliderValue(int shiftHz);
// The command of a shift slider position: IS00-0060 for -3, IS00+0000 for 0.
std::string FormatShiftCommand(int sliderValue);
// The command of a width index: SH0007.
std::string FormatWidthCommand(int widthIndex);
// The width in Hz at the index, or "---" for an index outside 1 to 23.
std::string WidthText(const WidthTable& widths, int widthIndex);

struct ShiftWidthOpening {
    int shiftHz = 0;
    const WidthTable* widths = &kWidthTableSsb;
    int widthIndex = kWidthIndexMin;
};

// The opening queries, "IS0", "MD0" and "SH0"; nothing is sent.
ShiftWidthOpening ReadShiftWidth(PopupRadio& radio);

// The reset buttons, polling paused throughout: each sends the radio's default and reads back
// what the radio then holds. Both: "IS00+0000", "IS0", "SH0000", "SH0" in one pause.
int ShiftAfterReset(PopupRadio& radio);
int WidthAfterReset(PopupRadio& radio);
struct ShiftAndWidth {
    int shiftHz = 0;
    int widthIndex = kWidthIndexMin;
};
ShiftAndWidth BothAfterReset(PopupRadio& radio);

}  // namespace popups
