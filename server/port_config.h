#pragma once

#include <memory>
#include <string>

#include "server/json_value.h"
#include "server/serial_ports.h"

namespace capstan {

struct RadioServer;

// Default line settings of the server's own ports, by place.
inline constexpr int kCatDefaultBaud = 38400;
inline constexpr int kKeyLineDefaultBaud = 38400;
inline constexpr int kWinKeyDefaultBaud = 1200;
inline constexpr float kWinKeyDefaultStopbits = 2.0f;
inline constexpr int kFskDefaultBaud = 45;
inline constexpr float kFskDefaultStopbits = 1.5f;

// Opens the CAT port from a port object, refreshes the "PORTS" reply and radio_server.json,
// starts the power monitor the first time and identifies the radio. True when the port is
// open. Reports its own outcome. The settings become the last requested ones
// (RadioServer::catRequest), which the reopener tries again while the port stays closed.
// Under RadioServer::configMutex.
bool ApplyCatConfig(RadioServer& server, const JsonValue& cat, int tcpPort);

// One try of the reopener (cat_reopener.h): when CAT settings were requested and the CAT port
// is closed, opens them without a word on failure; on success does what a successful
// ApplyCatConfig does. True when the port opened. Takes RadioServer::configMutex.
bool ReopenCatPort(RadioServer& server, int tcpPort);

// The second line of every open failure, on standard error: why the port did not open.
void LogWhyNotOpened(const std::string& tag, const std::string& port, const std::string& why);

// Closes the keying lines and data ports and opens those that the root's "ports" names.
void ApplyPortsConfig(RadioServer& server, const JsonValue& root);

// Closes and drops the PTT and CW lines and the WinKey and FSK ports, in that order.
void CloseAuxPorts(RadioServer& server);

// One member of "ports" opened as a keying line or a data port; null when it names no port
// or the port fails to open (reported).
std::shared_ptr<KeyLine> OpenKeyLinePort(const JsonValue& ports, const std::string& name);
std::shared_ptr<SerialPort> OpenAuxPort(const JsonValue& ports, const std::string& name,
                                        int defaultBaud, float defaultStopbits);

}  // namespace capstan
