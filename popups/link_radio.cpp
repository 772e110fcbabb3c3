#include "popups/link_radio.h"

#include "core/radio_link.h"

namespace popups {

std::string LinkRadio::Query(std::string_view command) {
    return core::RadioLink::Instance().Query(command);
}

// The result is not looked at: a popup used while the link is down shows what it set.
void LinkRadio::Send(std::string_view command) {
    core::RadioLink::Instance().SendCommand(command);
}

void LinkRadio::SetPollPaused(bool paused) {
    core::RadioLink::Instance().pollPaused = paused;
}

}  // namespace popups
