#include "server/radio_server.h"

#include "server/ext_groups.h"
#include "server/relay_manager.h"

namespace capstan {

// Out of line, where the relay manager is a complete type.
RadioServer::RadioServer() = default;

RadioServer::~RadioServer() {
    StopRelays(*this);
    // The keying lines and data ports were closed by the shutdown sequence; dropping them
    // here frees them.
    fsk.Exchange(nullptr);
    winkey.Exchange(nullptr);
    cw.Exchange(nullptr);
    ptt.Exchange(nullptr);
    if (const auto monitor = txMonitor.Exchange(nullptr)) {
        monitor->Stop();
    }
}

}  // namespace capstan
