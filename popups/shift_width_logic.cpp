/*
 * Turns the shift and width popup's radio exchanges into values. The opening reads the shift, the
 * mode and the width index. The slider helpers convert between Hz, slider steps and command texts.
 * Each reset sends a default and then reads back what the radio holds, all within one polling
 * pause.
 */
#include "popups/shift_width_logic.h"

#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr char kModeQuery[] = "MD0";
constexpr char kShiftReset[] = "IS00+0000";
// Width index 00 is the mode's own default width.
constexpr char kWidthReset[] = "SH0000";

// The reset steps without the pause, so that both resets share one.
int ResetShiftPaused(PopupRadio& radio) {
    // The value is read back rather than taken as the default, so the labels show what the radio
    // reports after the reset.
    radio.Send(kShiftReset);
    return ReadField(radio, kShiftField);
}

int ResetWidthPaused(PopupRadio& radio) {
    radio.Send(kWidthReset);
    return ReadField(radio, kWidthIndexField);
}

}  // namespace

const WidthTable& WidthTableFor(std::string_view modeAnswer) {
    // An empty answer is treated as code '1', which falls to the default case and so gives the SSB
    // table.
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
    // Integer division truncates towards zero, so -510 Hz gives -25, not -26.
    return shiftHz / kShiftStepHz;
}

std::string FormatShiftCommand(int sliderValue) {
    // Slider value 25 gives 500 Hz, printed with its sign and zero padding as IS00+0500.
    return Printed("IS00%+05d", sliderValue * kShiftStepHz);
}

std::string FormatWidthCommand(int widthIndex) {
    return Printed("SH00%02d", widthIndex);
}

std::string WidthText(const WidthTable& widths, int widthIndex) {
    // This also rejects index 0, so the unused table entry is never shown.
    if (widthIndex < kWidthIndexMin || widthIndex > kWidthIndexMax) {
        return "---";
    }
    return HzText(widths[static_cast<std::size_t>(widthIndex)]);
}

ShiftWidthOpening ReadShiftWidth(PopupRadio& radio) {
    ShiftWidthOpening opening;
    opening.shiftHz = ReadField(radio, kShiftField);
    opening.widths = &WidthTableFor(radio.Query(kModeQuery));
    opening.widthIndex = ReadField(radio, kWidthIndexField);
    return opening;
}

int ShiftAfterReset(PopupRadio& radio) {
    PollPause pause(radio);
    return ResetShiftPaused(radio);
}

int WidthAfterReset(PopupRadio& radio) {
    PollPause pause(radio);
    return ResetWidthPaused(radio);
}

ShiftAndWidth BothAfterReset(PopupRadio& radio) {
    // One pause spans both resets, so polling cannot resume between the shift and width exchanges,
    // as it would with two calls to the single resets.
    PollPause pause(radio);
    ShiftAndWidth values;
    values.shiftHz = ResetShiftPaused(radio);
    values.widthIndex = ResetWidthPaused(radio);
    return values;
}

}  // namespace popups
