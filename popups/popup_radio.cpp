/*
 * Pauses polling for the life of a PollPause object; SendPaused sends its commands in order within
 * one such pause.
 */
#include "popups/popup_radio.h"

namespace popups {

PollPause::PollPause(PopupRadio& radio) : radio(radio) {
    radio.SetPollPaused(true);
}

PollPause::~PollPause() {
    radio.SetPollPaused(false);
}

void SendPaused(PopupRadio& radio, std::initializer_list<std::string> commands) {
    PollPause pause(radio);
    for (const std::string& command : commands) {
        radio.Send(command);
    }
}

}  // namespace popups
