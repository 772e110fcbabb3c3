#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/vfo_command.h"

namespace core {
struct RadioState;
}

// What the bar shows for one copy of the radio-state cache: frequencies with clarifiers and
// split, labels, the band, button visibility, the power text, and what a wheel step sends and
// shows. The window copies the cache into a RadioSnapshot once per tick.
namespace mainwindow {

struct RadioSnapshot {
    bool vfoAIsMain = true;
    bool split = false;
    std::int64_t vfoAHz = 0;
    std::int64_t vfoBHz = 0;
    // The IF cells describe VFO A, the OI cells VFO B.
    std::int64_t ifClarOffsetHz = 0;
    bool ifRxClarOn = false;
    bool ifTxClarOn = false;
    std::int64_t oiClarOffsetHz = 0;
    bool oiRxClarOn = false;
    bool oiTxClarOn = false;
    char modeMain = 0;
    char modeSub = 0;
    int txState = 0;
    int outputWatts = 0;
    int powerSetting = 0;
    // The Options menu's marks.
    bool autoNotchOn = false;
    bool manualNotchOn = false;
    bool processorOn = false;
    bool breakInOn = false;
    bool fineTuningOn = false;
    char roofingCode = 0;
    int attenuator = 0;
    int preamp = 0;
    int agc = 0;
};

struct ReadoutFrequencies {
    std::int64_t rx = 0;
    std::int64_t tx = 0;
};

// One copy of the cells the bar combines, so a tick works on values that do not change under it.
RadioSnapshot Snapshot(const core::RadioState& state);

// Receive and transmit frequency shown by the tick, clarifier offsets applied.
ReadoutFrequencies ShownFrequencies(const RadioSnapshot& state);

// The mode the transmit frequency is judged with: the sub mode in split, else the main mode.
char TransmitMode(const RadioSnapshot& state);

std::string RxLabel(bool vfoAIsMain);
std::string TxLabel(bool vfoAIsMain, bool split);

// Row of the band table holding the selected VFO's frequency; -1 for none, and while VFO A
// reads 0 (nothing polled yet).
int BandIndex(const RadioSnapshot& state);

// ZIN shows in the CW modes of the main receiver.
bool ShowsZin(const RadioSnapshot& state);
bool IsTransmitting(const RadioSnapshot& state);
// Output watts while transmitting, else the power setting.
std::string PowerReadoutText(const RadioSnapshot& state);

// The VFO a step of the Rx (isTx false) or Tx readout moves: in split the Tx readout moves the
// VFO that is not selected.
core::Vfo StepVfo(const RadioSnapshot& state, bool isTx);
// core::VfoFrequencyCommand for a wheel or step-button step: nothing below 1000 Hz.
std::optional<std::string> FrequencyCommand(core::Vfo vfo, std::int64_t hz);
// The command a step of `direction` (+1 or -1) times `step` sends, if any.
std::optional<std::string> StepCommand(const RadioSnapshot& state, bool isTx, int direction,
                                       int step);

// What both readouts show at once after a wheel step, before the next tick: the cached
// frequencies with the step applied, without clarifier offsets.
ReadoutFrequencies WheelPreview(const RadioSnapshot& state, bool txTarget, int direction, int step);

}  // namespace mainwindow
