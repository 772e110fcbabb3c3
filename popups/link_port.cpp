#include "popups/link_port.h"

#include "core/radio_link.h"

namespace popups {

std::string LinkPort::Query(std::string_view command) {
    return core::RadioLink::Instance().Query(command);
}

// The result is not looked at: a popup used while the link is down shows what it set.
void LinkPort::Send(std::string_view command) {
    core::RadioLink::Instance().SendCommand(command);
}

void LinkPort::SetPollPaused(bool paused) {
    core::RadioLink::Instance().pollPaused = paused;
}

}  // namespace popups
