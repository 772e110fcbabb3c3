/*
 * Turns one copy of the radio-state cache into what the bar shows and sends. Snapshot copies the
 * cache once; every other function reads only that copy, so one tick's labels, readouts, band and
 * commands all agree. The Tx readout follows the VFO that is not selected while split is on, and
 * the Rx readout follows the selected one.
 */
#include "mainwindow/bar/readouts.h"

#include "core/radio_state.h"
#include "mainwindow/bar_tables.h"

namespace mainwindow {

// Each cell is read exactly once, and the flag cells become bools.
RadioSnapshot Snapshot(const core::RadioState& state) {
    RadioSnapshot s;
    s.vfoAIsMain = state.vfoAIsMain != 0;
    s.split = state.split != 0;
    s.vfoAHz = state.vfoAHz;
    s.vfoBHz = state.vfoBHz;
    s.ifClarOffsetHz = state.ifClarOffsetHz;
    s.ifRxClarOn = state.ifRxClarOn != 0;
    s.ifTxClarOn = state.ifTxClarOn != 0;
    s.oiClarOffsetHz = state.oiClarOffsetHz;
    s.oiRxClarOn = state.oiRxClarOn != 0;
    s.oiTxClarOn = state.oiTxClarOn != 0;
    s.modeMain = static_cast<char>(state.modeMain.load());
    s.modeSub = static_cast<char>(state.modeSub.load());
    s.txState = state.txState;
    s.outputWatts = state.outputWatts;
    s.powerSetting = state.powerSetting;
    s.autoNotchOn = state.autoNotchOn != 0;
    s.manualNotchOn = state.manualNotchOn != 0;
    s.processorOn = state.processorOn != 0;
    s.breakInOn = state.breakInOn != 0;
    s.fineTuningOn = state.fineTuningOn != 0;
    s.roofingCode = static_cast<char>(state.roofingCode.load());
    s.attenuator = state.attenuator;
    s.preamp = state.preamp;
    s.agc = state.agc;
    return s;
}

ReadoutFrequencies ShownFrequencies(const RadioSnapshot& s) {
    // A clarifier offset counts only when its Rx or Tx switch is on: with VFO A at 14200000,
    // offset 500 and only the Rx clarifier on, rxA is 14200500 and txA is 14200000.
    const std::int64_t rxA = s.vfoAHz + (s.ifRxClarOn ? s.ifClarOffsetHz : 0);
    const std::int64_t txA = s.vfoAHz + (s.ifTxClarOn ? s.ifClarOffsetHz : 0);
    const std::int64_t rxB = s.vfoBHz + (s.oiRxClarOn ? s.oiClarOffsetHz : 0);
    const std::int64_t txB = s.vfoBHz + (s.oiTxClarOn ? s.oiClarOffsetHz : 0);
    if (s.vfoAIsMain) {
        // Split sends transmit to the other VFO, along with that VFO's own clarifier.
        return {rxA, s.split ? txB : txA};
    }
    return {rxB, s.split ? txA : txB};
}

char TransmitMode(const RadioSnapshot& s) {
    return s.split ? s.modeSub : s.modeMain;
}

std::string RxLabel(bool vfoAIsMain) {
    return vfoAIsMain ? " Rx (A):" : " Rx (B):";
}

std::string TxLabel(bool vfoAIsMain, bool split) {
    // A main with no split gives A, A main with split gives B, and B main with split gives A.
    return vfoAIsMain != split ? " Tx (A):" : " Tx (B):";
}

int BandIndex(const RadioSnapshot& s) {
    // VFO A is tested even when B is main, because 0 there means nothing has been polled yet.
    if (s.vfoAHz <= 0) {
        return -1;
    }
    const std::int64_t hz = s.vfoAIsMain ? s.vfoAHz : s.vfoBHz;
    // The first matching row wins if band ranges overlap.
    for (std::size_t i = 0; i < kBandRanges.size(); ++i) {
        if (kBandRanges[i].lower <= hz && hz <= kBandRanges[i].upper) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ShowsZin(const RadioSnapshot& s) {
    return s.modeMain == '3' || s.modeMain == '7';
}

bool IsTransmitting(const RadioSnapshot& s) {
    return s.txState == 2;
}

std::string PowerReadoutText(const RadioSnapshot& s) {
    return std::to_string(IsTransmitting(s) ? s.outputWatts : s.powerSetting);
}

core::Vfo StepVfo(const RadioSnapshot& s, bool isTx) {
    const core::Vfo selected = s.vfoAIsMain ? core::Vfo::A : core::Vfo::B;
    if (isTx && s.split) {
        return selected == core::Vfo::A ? core::Vfo::B : core::Vfo::A;
    }
    return selected;
}

std::optional<std::string> FrequencyCommand(core::Vfo vfo, std::int64_t hz) {
    if (hz < 1000) {
        return std::nullopt;
    }
    return core::VfoFrequencyCommand(vfo, hz);
}

std::optional<std::string> StepCommand(const RadioSnapshot& s, bool isTx, int direction, int step) {
    const core::Vfo vfo = StepVfo(s, isTx);
    const std::int64_t hz =
        (vfo == core::Vfo::A ? s.vfoAHz : s.vfoBHz) + static_cast<std::int64_t>(direction) * step;
    return FrequencyCommand(vfo, hz);
}

ReadoutFrequencies WheelPreview(const RadioSnapshot& s, bool txTarget, int direction, int step) {
    const std::int64_t delta = static_cast<std::int64_t>(direction) * step;
    const std::int64_t a = s.vfoAHz;
    const std::int64_t b = s.vfoBHz;
    // This mirrors StepVfo: only the non-selected VFO moves, so the Rx readout keeps its value.
    if (txTarget && s.split) {
        return s.vfoAIsMain ? ReadoutFrequencies{a, b + delta} : ReadoutFrequencies{b, a + delta};
    }
    if (s.vfoAIsMain) {
        // Without split, both readouts show the same stepped VFO.
        return {a + delta, s.split ? b : a + delta};
    }
    return {b + delta, s.split ? a : b + delta};
}

}  // namespace mainwindow
