/*
 * Sets the port's polling flag on construction and clears it on destruction.
 */
#include "popups/radio_port.h"

namespace popups {

PortPause::PortPause(RadioPort& radio) : radio(radio) {
    radio.SetPollPaused(true);
}

PortPause::~PortPause() {
    radio.SetPollPaused(false);
}

}  // namespace popups
