/*
 * Turns a step request into a frequency command from a snapshot of the link state, and sends it
 * when StepCommand gives one.
 */
#include "mainwindow/bar/frequency_step.h"

#include "core/radio_link.h"
#include "mainwindow/bar/readouts.h"

namespace mainwindow {

void StepFrequency(core::RadioLink& link, bool isTx, int direction, int step) {
    if (!link.connected) {
        return;
    }
    if (const auto command = StepCommand(Snapshot(link.State()), isTx, direction, step)) {
        link.SendFrequency(*command);
    }
}

}  // namespace mainwindow
