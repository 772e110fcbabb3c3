#pragma once

#include "popups/popup_radio.h"

namespace popups {

// The popups' radio: RadioLink, on the UI thread. A query holds the thread until its answer
// or its time-out.
class LinkRadio final : public PopupRadio {
public:
    std::string Query(std::string_view command) override;
    void Send(std::string_view command) override;
    void SetPollPaused(bool paused) override;
};

}  // namespace popups
