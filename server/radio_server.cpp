#include "server/radio_server.h"

namespace capstan {

RadioServer::~RadioServer() {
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
