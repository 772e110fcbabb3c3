/*
 * Opens each app group's program-side ports, starts a relay thread for each port that opened (two
 * for WinKey), and on Stop wakes, joins and then closes them in that order. Start records every
 * port in `groups` before its thread starts, and the threads get references to the port objects
 * held there, so Stop must join every thread before it closes or clears the map. `running` is
 * written under napMutex_, the mutex Nap waits on, so Stop's wake-up cannot fall between a relay's
 * check of the flag and its wait.
 */
#include "server/relay_manager.h"

#include <string>

#include "server/log.h"
#include "server/port_config.h"
#include "server/radio_server.h"
#include "server/relay_threads.h"

namespace capstan {
namespace {

// False for an empty slot as well as for a port that is loaded but closed.
bool ServerPortOpen(const SharedSlot<SerialPort>& slot) {
    const auto port = slot.Load();
    return port && port->IsOpen();
}

// Null when opening fails; the failed port object is dropped here, so callers only test the
// pointer. The settings' flow is not used for a data port.
std::shared_ptr<SerialPort> OpenDataPort(const PortSettings& settings) {
    auto port = MakeSerialPort();
    if (!port->Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                    settings.stopbits)) {
        return nullptr;
    }
    return port;
}

// Like OpenDataPort, but a key line also takes the flow setting as the name of the modem line it
// drives.
std::shared_ptr<KeyLine> OpenLine(const PortSettings& settings) {
    auto line = MakeKeyLine();
    if (!line->Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                    settings.stopbits, settings.flow)) {
        return nullptr;
    }
    return line;
}

}  // namespace

RelayManager::~RelayManager() {
    Stop();
}

void RelayManager::Start(const ExtGroupMap& groupMap) {
    {
        std::lock_guard lock(napMutex_);
        // Set before any thread starts: each relay body loops only while `running` is true and
        // would return at once otherwise.
        running = true;
    }
    for (const auto& [number, group] : groupMap) {
        const std::string g = std::to_string(number);
        // Each port is kept here before its relay starts, so Stop closes whatever opened even
        // when starting a thread fails.
        RelayGroupPorts& ports = groups[number];

        if (group.catEnabled) {
            auto cat = std::make_unique<ComHandle>();
            const PortSettings& s = group.cat;
            std::string why;
            // On failure the handle object is dropped and ports.cat stays null, so Stop has
            // nothing to close for it; the platform's reason is logged.
            if (OpenComHandle(cat->handle, s.port, s.baud, s.bytesize, s.parity, s.stopbits,
                              &why)) {
                ports.cat = std::move(cat);
                threads.emplace_back(RunCatRelay, std::ref(*this), std::ref(*ports.cat), number);
                LogOut("[relay] CAT relay started for group " + g + " on " + s.port);
            } else {
                LogOut("[relay] Failed to open CAT port for group " + g);
                LogWhyNotOpened("[relay]", s.port, why);
            }
        }

        if (group.pttEnabled) {
            ports.ptt = OpenLine(group.ptt);
            if (ports.ptt) {
                threads.emplace_back(RunPttRelay, std::ref(*this), std::ref(*ports.ptt), number);
                LogOut("[relay] PTT relay started for group " + g);
            }
        }

        if (group.cwEnabled) {
            // One program port for both: the name must match exactly, as the program wrote it.
            if (ports.ptt && group.cw.port == group.ptt.port) {
                // The CW line drives its own modem line on the PTT line's device instead of
                // opening the same port a second time.
                ports.cw = MakeKeyLine();
                ports.cw->ShareHandle(ports.ptt, group.cw.flow);
            } else {
                ports.cw = OpenLine(group.cw);
            }
            if (ports.cw) {
                threads.emplace_back(RunCwRelay, std::ref(*this), std::ref(*ports.cw), number);
                LogOut("[relay] CW relay started for group " + g);
            }
        }

        // Checked once here: a server WinKey port that opens after Start does not start this relay
        // until the next Start.
        if (group.winkeyEnabled && ServerPortOpen(server.winkey)) {
            ports.winkey = OpenDataPort(group.winkey);
            if (ports.winkey) {
                // Both directions get the same port object; the program-to-radio thread takes the
                // port's mutex around its BytesQueued call.
                threads.emplace_back(RunWinKeyToRadio, std::ref(*this), std::ref(*ports.winkey),
                                     number);
                threads.emplace_back(RunWinKeyToApp, std::ref(*this), std::ref(*ports.winkey),
                                     number);
                LogOut("[relay] WinKey relay started for group " + g);
            }
        }

        if (group.fskEnabled && ServerPortOpen(server.fsk)) {
            ports.fsk = OpenDataPort(group.fsk);
            if (ports.fsk) {
                threads.emplace_back(RunFskRelay, std::ref(*this), std::ref(*ports.fsk), number,
                                     group.fsk.flow);
                LogOut("[relay] FSK relay started for group " + g);
            }
        }
    }
}

void RelayManager::Stop() {
    {
        std::lock_guard lock(napMutex_);
        running = false;
    }
    // Wakes relays sleeping in Nap at once; a relay inside a serial read ends its turn when that
    // read's budget runs out.
    napWake_.notify_all();
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    threads.clear();
    // Only after every join: until then a relay may still be using these ports through its
    // reference.
    for (auto& [number, ports] : groups) {
        if (ports.cat) {
            CloseComHandle(ports.cat->handle);
        }
        if (ports.ptt) {
            ports.ptt->Close();
        }
        if (ports.cw) {
            ports.cw->Close();  // a line sharing the PTT port only lets go of it
        }
        if (ports.winkey) {
            ports.winkey->Close();
        }
        if (ports.fsk) {
            ports.fsk->Close();
        }
    }
    // Destroys the port objects. A second Stop, as from the destructor after an explicit one,
    // finds no threads and no groups.
    groups.clear();
}

bool RelayManager::Nap(std::chrono::milliseconds duration) {
    std::unique_lock lock(napMutex_);
    // wait_for returns the predicate's value: true when running went false (so Nap returns false),
    // false on a plain timeout with running still set (Nap returns true).
    return !napWake_.wait_for(lock, duration, [this] { return !running.load(); });
}

bool RelayManager::IsActive(int group) const {
    // Read on every call, so a change of the active group takes effect at the relay's next turn.
    return server.activeGroup.load() == group;
}

}  // namespace capstan
