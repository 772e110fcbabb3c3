#include "popups/link_radio.h"

#include "core/radio_link.h"

namespace popups {

std::string LinkRadio::Query(const std::string& command) {
    return core::RadioLink::Instance().Query(command);
}

void LinkRadio::Send(const std::string& command) {
    core::RadioLink::Instance().SendCommand(command);
}

void LinkRadio::SetPollPaused(bool paused) {
    core::RadioLink::Instance().pollPaused = paused;
}

}  // namespace popups
