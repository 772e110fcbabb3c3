#pragma once

#include "popups/radio_port.h"

namespace popups {

// The popups' controllers on the real link to the radio server.
class LinkPort final : public RadioPort {
public:
    std::string Query(std::string_view command) override;
    void Send(std::string_view command) override;
    void SetPollPaused(bool paused) override;
};

}  // namespace popups
