#include "popups/shift_width_logic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "popups/answer_number.h"
#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr char kShiftQuery[] = "IS0";
constexpr char kModeQuery[] = "MD0";
constexpr char kWidthQuery[] = "SH0";
constexpr char kShiftReset[] = "IS00+0000";
// Width index 00 is the mode's own default width.
constexpr char kWidthReset[] = "SH0000";
constexpr std::size_t kValuePosition = 4;

// The reset steps without the pause, so that both resets share one.
int ResetShiftPaused(RadioPort& radio) {
    radio.Send(kShiftReset);
    return ShiftFromAnswer(radio.Query(kShiftQuery));
}

int ResetWidthPaused(RadioPort& radio) {
    radio.Send(kWidthReset);
    return WidthIndexFromAnswer(radio.Query(kWidthQuery));
}

}  // namespace

const WidthTable& WidthTableFor(std::string_view modeAnswer) {
    const char code = modeAnswer.empty() ? '1' : modeAnswer.back();
    switch (code) {
        case '3':  // CW-U
        case '6':  // RTTY-L
        case '7':  // CW-L
        case '8':  // DATA-L
        case '9':  // RTTY-U
        case 'C':  // DATA-U
        case 'E':  // PSK
            return kWidthTableCw;
        case '5':  // AM
            return kWidthTableAm;
        case 'D':  // AM-N
            return kWidthTableAmN;
        case '4':  // FM
        case 'A':  // DATA-FM
            return kWidthTableFm;
        default:  // LSB, USB, FM-N, DATA-FM-N and anything else
            return kWidthTableSsb;
    }
}

int ShiftSliderValue(int shiftHz) {
    return shiftHz / kShiftStepHz;
}

std::string FormatShiftCommand(int sliderValue) {
    const int hz = sliderValue * kShiftStepHz;
    char command[16];
    std::snprintf(command, sizeof command, "IS00%c%04d", hz >= 0 ? '+' : '-', std::abs(hz));
    return command;
}

std::string FormatWidthCommand(int widthIndex) {
    char command[16];
    std::snprintf(command, sizeof command, "SH00%02d", widthIndex);
    return command;
}

std::string WidthText(const WidthTable& widths, int widthIndex) {
    if (widthIndex < kWidthIndexMin || widthIndex > kWidthIndexMax) {
        return "---";
    }
    return HzText(widths[static_cast<std::size_t>(widthIndex)]);
}

int ShiftFromAnswer(std::string_view answer) {
    return std::clamp(AnswerNumber(answer, kValuePosition + 1, kValuePosition, 0), -kShiftLimitHz,
                      kShiftLimitHz);
}

int WidthIndexFromAnswer(std::string_view answer) {
    return std::clamp(AnswerNumber(answer, kValuePosition + 1, kValuePosition, kWidthIndexMin),
                      kWidthIndexMin, kWidthIndexMax);
}

ShiftWidthOpening ReadShiftWidth(RadioPort& radio) {
    ShiftWidthOpening opening;
    opening.shiftHz = ShiftFromAnswer(radio.Query(kShiftQuery));
    opening.widths = &WidthTableFor(radio.Query(kModeQuery));
    opening.widthIndex = WidthIndexFromAnswer(radio.Query(kWidthQuery));
    return opening;
}

int ShiftAfterReset(RadioPort& radio) {
    PortPause pause(radio);
    return ResetShiftPaused(radio);
}

int WidthAfterReset(RadioPort& radio) {
    PortPause pause(radio);
    return ResetWidthPaused(radio);
}

ShiftAndWidth BothAfterReset(RadioPort& radio) {
    PortPause pause(radio);
    ShiftAndWidth values;
    values.shiftHz = ResetShiftPaused(radio);
    values.widthIndex = ResetWidthPaused(radio);
    return values;
}

}  // namespace popups
