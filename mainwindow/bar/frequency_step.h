#pragma once

namespace core {
class RadioLink;
}

namespace mainwindow {

// Moves the VFO behind the Rx (isTx false) or Tx readout by `direction` (+1 or -1) times `step`
// Hz, as a wheel notch or a step button does. The frequency sent stays in the cache until the
// next poll answer, so notches quicker than the poll each count. Nothing while the link is down.
void StepFrequency(core::RadioLink& link, bool isTx, int direction, int step);

}  // namespace mainwindow
