#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/port_settings.h"
#include "server/serial_ports.h"
#include "server/session_registry.h"
#include "server/shared_slot.h"
#include "server/tx_power_monitor.h"

namespace capstan {

class RelayManager;

// The radio server's one state object, a local of the program's main function.
//
// Lock order: configMutex (one whole "CFG") before the CAT mutex (cat.mutex), portsMutex and
// groupsMutex; never the reverse. The slots' own locks only guard a pointer copy and are
// never held while anything else is taken.
struct RadioServer {
    RadioServer();
    // Stops the relays first, and joins the power monitor before the CAT port goes, since
    // their threads use the ports.
    ~RadioServer();
    RadioServer(const RadioServer&) = delete;
    RadioServer& operator=(const RadioServer&) = delete;

    CatPort cat;
    // The CAT settings last asked for (radio_server.json or a "CFG"), whether they opened or
    // not: the reopener tries them again while the CAT port is closed. Under configMutex.
    std::optional<PortSettings> catRequest;
    // Created by the first CAT port that opens; never replaced before teardown.
    SharedSlot<TxPowerMonitor> txMonitor;
    // Replaced as a whole by every configuration document with "ports". Connection threads
    // key the lines through copies of these pointers, without the configuration lock.
    SharedSlot<KeyLine> ptt;
    SharedSlot<KeyLine> cw;
    SharedSlot<SerialPort> winkey;
    SharedSlot<SerialPort> fsk;
    // The app-group relays of the last document with groups: stopped by every parsed "CFG"
    // before the ports are replaced, at shutdown before the ports close, and first in the
    // destructor. Touched only under configMutex, or on the main thread once no connection
    // is left.
    std::unique_ptr<RelayManager> relays;
    std::atomic<int> activeGroup{-1};
    std::map<int, std::string> groupNames{{-1, "Default"}};
    std::mutex groupsMutex;
    std::string portsJson;
    std::mutex portsMutex;
    std::atomic<bool> shutdown{false};
    std::mutex configMutex;
    // Connection threads still using this object.
    SessionRegistry sessions;
    // Numbers the connections, so a keying line knows which one keyed it (KeyLine::keyedBy).
    std::atomic<std::uint64_t> nextSessionNumber{1};
};

}  // namespace capstan
