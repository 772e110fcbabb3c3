/*
 * Turns one copy of the radio state into the Options menu's marks. Flags are copied straight
 * across, the processor item's enabling comes from the transmit VFO's mode, and each choice
 * submenu's row is looked up in its table, with -1 when the value has no row.
 */
#include "mainwindow/menus/menu_marks.h"

#include "mainwindow/bar/readouts.h"
#include "mainwindow/bar_tables.h"

namespace mainwindow {

namespace {

// Keeps the value only when it indexes the table: with 4 rows, 3 gives 3 and 4 or -2 gives -1.
int RowInRange(int value, std::size_t rows) {
    return value >= 0 && static_cast<std::size_t>(value) < rows ? value : -1;
}

// Matches the first character of each roofing code in turn; a zero code, or one that matches no
// entry, gives -1.
int RoofingRow(char code) {
    if (code == 0) {
        return -1;
    }
    for (std::size_t i = 0; i < kRoofingFilterCodes.size(); ++i) {
        if (kRoofingFilterCodes[i].front() == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

MenuMarks MenuMarksOf(const RadioSnapshot& radio) {
    MenuMarks marks;
    marks.split = radio.split;
    marks.autoNotch = radio.autoNotchOn;
    marks.notch = radio.manualNotchOn;
    // When vfoAIsMain equals split, the sub VFO's mode counts as the transmit mode, otherwise the
    // main VFO's.
    const char transmitMode = radio.vfoAIsMain == radio.split ? radio.modeSub : radio.modeMain;
    marks.processorEnabled = transmitMode == '1' || transmitMode == '2';
    marks.processor = radio.processorOn;
    marks.breakIn = radio.breakInOn;
    marks.fineTuning = radio.fineTuningOn;
    marks.roofingRow = RoofingRow(radio.roofingCode);
    marks.attenuatorRow = RowInRange(radio.attenuator, kAttenuatorLabels.size());
    marks.preampRow = RowInRange(radio.preamp, kPreampLabels.size());
    marks.agcRow = RowInRange(radio.agc, kAgcLabels.size());
    return marks;
}

}  // namespace mainwindow
