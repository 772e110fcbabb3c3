#pragma once

#include <string>

#include "server/serial_ports.h"

namespace capstan {

class RelayManager;

// The relay thread bodies. Each runs until the manager's `running` is cleared, reads the active
// group on every turn and survives any exception with a short pause.

// The program's CAT commands, upper-cased: queries go to the radio for every group and are
// answered ("?;" when the radio gives nothing); set commands only while the group is active.
void RunCatRelay(RelayManager& manager, ComHandle& port, int group);
// While the group is active the program's DSR keys the server's PTT (CW) line; when the group
// goes inactive or the relay ends, a line it keyed is released.
void RunPttRelay(RelayManager& manager, KeyLine& line, int group);
void RunCwRelay(RelayManager& manager, KeyLine& line, int group);
// Bytes from the program to the server's WinKey port while the group is active (dropped
// otherwise), and from the keyer back to the program. Only the active group reads the keyer,
// so no keyer byte is lost to an inactive group.
void RunWinKeyToRadio(RelayManager& manager, SerialPort& port, int group);
void RunWinKeyToApp(RelayManager& manager, SerialPort& port, int group);
// While the group is active, bytes go to the server's FSK port and the program's DSR drives
// its DTR and/or RTS as `flow` says ("DTR", "RTS", "DTR/RTS"; anything else passes data only).
void RunFskRelay(RelayManager& manager, SerialPort& port, int group, std::string flow);

}  // namespace capstan
