#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/ext_groups.h"
#include "server/serial_ports.h"

namespace capstan {

struct RadioServer;

// The program-side ports of one group that opened. The CW line may share the PTT line's
// device, so both lines are held shared.
struct RelayGroupPorts {
    std::unique_ptr<ComHandle> cat;
    std::shared_ptr<KeyLine> ptt;
    std::shared_ptr<KeyLine> cw;
    std::shared_ptr<SerialPort> winkey;
    std::shared_ptr<SerialPort> fsk;
};

// Runs the relays between the app groups' programs and the server's own ports: every group's
// CAT queries reach the radio, while only the active group (RadioServer::activeGroup) keys the
// lines and passes set commands, WinKey and FSK data.
class RelayManager {
public:
    // A relay thread that is not keying waits this long between looks at the active group.
    static constexpr std::chrono::milliseconds kIdleNap{200};
    // An active keying relay polls its program's DSR this often.
    static constexpr std::chrono::milliseconds kKeyingPoll{10};
    // Pause after a failed turn.
    static constexpr std::chrono::milliseconds kErrorNap{100};

    explicit RelayManager(RadioServer& radioServer) : server(radioServer) {}
    // Stops the relays first.
    ~RelayManager();
    RelayManager(const RelayManager&) = delete;
    RelayManager& operator=(const RelayManager&) = delete;

    // Opens each group's program-side ports and starts their relays; once per manager.
    void Start(const ExtGroupMap& groupMap);
    // Ends and joins every relay (each ends its current turn, within about a second), then
    // closes the program-side ports and forgets the groups. Relays holding a server line keyed
    // release it as they end.
    void Stop();

    // Sleeps up to `duration`; Stop cuts it short. False once the relays are stopping.
    bool Nap(std::chrono::milliseconds duration);
    // True while `group` is the one whose relays may act.
    bool IsActive(int group) const;

    RadioServer& server;
    std::atomic<bool> running{false};
    std::map<int, RelayGroupPorts> groups;
    std::vector<std::thread> threads;

private:
    std::mutex napMutex_;
    std::condition_variable napWake_;
};

}  // namespace capstan
