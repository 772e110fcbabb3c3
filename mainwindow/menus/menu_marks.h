#pragma once

namespace mainwindow {

struct RadioSnapshot;

// The Options menu's check marks and radio rows as the refresh tick sets them from one copy of
// the radio-state cache. A row of -1 means the value is outside its table: that submenu's
// mark stays as it is.
struct MenuMarks {
    bool split = false;
    bool autoNotch = false;
    bool notch = false;
    // Speech Processor is offered only while the transmit VFO is in LSB or USB.
    bool processorEnabled = false;
    bool processor = false;
    bool breakIn = false;
    bool fineTuning = false;
    int roofingRow = -1;
    int attenuatorRow = -1;
    int preampRow = -1;
    int agcRow = -1;
};

MenuMarks MenuMarksOf(const RadioSnapshot& radio);

}  // namespace mainwindow
