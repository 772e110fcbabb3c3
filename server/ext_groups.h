#pragma once

#include <map>
#include <string>

#include "server/json_value.h"
#include "server/port_settings.h"

namespace capstan {

struct RadioServer;

// One app group as the configuration document names it: the settings of its program-side
// ports and which of them are in use.
struct ExtGroup {
    PortSettings cat;
    PortSettings ptt;
    PortSettings cw;
    PortSettings winkey;
    PortSettings fsk;
    bool catEnabled = false;
    bool pttEnabled = false;
    bool cwEnabled = false;
    bool winkeyEnabled = false;
    bool fskEnabled = false;
};

// Groups by number; only groups with at least one port in use.
using ExtGroupMap = std::map<int, ExtGroup>;

// One port object of a group: in use when its "port" is text other than empty or "NONE" (any
// case); its settings are then read with the kind's default baud. An unused port keeps the
// defaults it was given.
void ReadGroupPort(const JsonValue& group, const std::string& member, PortSettings& settings,
                   bool& enabled, int defaultBaud);

// Reads the members of "ext_groups" in the byte order of their names. `names` is emptied,
// given "Default" for -1 and every group's name. A member name without a leading 32-bit
// number throws std::runtime_error; `names` then holds the groups read before it.
ExtGroupMap ReadExtGroups(const JsonValue& ext, std::map<int, std::string>& names);

// Stops and frees the running relays, rebuilds the group names and starts the relays of the
// document's groups ("[relay] No external app ports configured" when no group uses a port).
// Throws like ReadExtGroups; the relays then stay stopped.
void ApplyExtGroups(RadioServer& server, const JsonValue& ext);

// Stops and frees the server's relays, when it has any. Keyed lines are released.
void StopRelays(RadioServer& server);

}  // namespace capstan
