/*
 * Opens and reopens the server's serial ports from configuration objects and keeps the server's
 * port slots in step. ApplyCatConfig records the requested settings before opening, so
 * ReopenCatPort can retry them later under configMutex; both finish through CatPortOpened.
 * ApplyPortsConfig first clears every keying line and data port through CloseAuxPorts, then opens
 * PTT before CW. It does so because a CW line naming the PTT port shares the PTT line's handle
 * instead of opening the port a second time. Each slot is swapped with Exchange.
 */
#include "server/port_config.h"

#include "server/cat_transact.h"
#include "server/log.h"
#include "server/port_settings.h"
#include "server/radio_server.h"
#include "server/saved_config.h"

namespace capstan {
namespace {

// The CW line on the PTT line's port drives RTS unless its "flow" says otherwise.
constexpr const char* kSharedCwDefaultLine = "RTS";

// Null when CW names no port, or when its own port fails to open (reported).
std::shared_ptr<KeyLine> OpenCwLine(const JsonValue& ports, const std::shared_ptr<KeyLine>& ptt) {
    const JsonValue& cw = ports.Get("CW");
    const std::string cwPort = JsonText(cw.Get("port"));
    const std::string pttPort = JsonText(ports.Get("PTT").Get("port"));
    if (IsUnusedPortName(cwPort)) {
        return nullptr;
    }
    // Sharing needs an open PTT line and a non-empty PTT port name; names compare
    // case-insensitively, so "com3" and "COM3" share. The CW line then takes the line its "flow"
    // names, RTS by default.
    if (ptt && !pttPort.empty() && EqualsIgnoringCase(cwPort, pttPort)) {
        const std::string flow = JsonText(cw.Get("flow"));
        auto line = MakeKeyLine();
        line->ShareHandle(ptt, flow.empty() ? kSharedCwDefaultLine : flow);
        return line;
    }
    // On its own port the CW line defaults to 38400 baud and one stop bit.
    const PortSettings settings = ReadPortSettings(cw, kKeyLineDefaultBaud, 1.0f);
    auto line = MakeKeyLine();
    std::string why;
    if (!line->Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                    settings.stopbits, settings.flow, &why)) {
        LogOut("[radio_server] Failed to open CW port " + cwPort);
        LogWhyNotOpened("[radio_server]", settings.port, why);
        return nullptr;
    }
    return line;
}

// What every successful open of the CAT port does, from a document, the saved file or the
// reopener: the "PORTS" reply, radio_server.json, the power monitor and the radio's ID.
void CatPortOpened(RadioServer& server, const PortSettings& settings, int tcpPort) {
    // The settings become text for the reply and the saved file; for example, parity 'E' gives
    // "even" and stop bits 1.5 give "1.5".
    const std::string parity = ParityWord(settings.parity);
    const std::string bytesize = std::to_string(settings.bytesize);
    const std::string stopbits = StopBitsText(settings.stopbits);
    {
        // portsJson is replaced only while portsMutex is held.
        std::lock_guard lock(server.portsMutex);
        server.portsJson =
            BuildPortsJson(tcpPort, settings.port, settings.baud, bytesize, parity, stopbits);
    }
    SaveConfig(settings.port, settings.baud, bytesize, parity, stopbits);
    // A monitor is made only when none is installed, so later reopenings keep the running one; it
    // is installed before Start is called.
    if (!server.txMonitor.Load()) {
        auto monitor = std::make_shared<TxPowerMonitor>(&server);
        server.txMonitor.Exchange(monitor);
        monitor->Start();
    }
    // The ID query runs over the port just opened. An empty answer or "?" only logs a warning, and
    // the open still counts as a success.
    const std::string id = CatTransact(server, "ID");
    if (id.empty() || id == "?") {
        LogOut("[radio_server] WARNING: No ID response \u2014 check COM port and radio power");
    } else {
        LogOut("[radio_server] CAT port " + settings.port + " opened. Radio ID: " + id);
    }
}

}  // namespace

void LogWhyNotOpened(const std::string& tag, const std::string& port, const std::string& why) {
    LogErr(tag + " Could not open " + port + ": " + (why.empty() ? "unknown reason" : why));
}

// The settings default to 38400 baud and one stop bit. An empty port name fails before catRequest
// is touched. A failed open leaves catRequest set, so the reopener keeps trying those settings.
bool ApplyCatConfig(RadioServer& server, const JsonValue& cat, int tcpPort) {
    const PortSettings settings = ReadPortSettings(cat, kCatDefaultBaud, 1.0f);
    if (settings.port.empty()) {
        LogErr("[radio_server] ApplyCatConfig: no port specified.");
        return false;
    }
    server.catRequest = settings;
    std::string why;
    if (!server.cat.Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                         settings.stopbits, &why)) {
        LogErr("[radio_server] Failed to open CAT port " + settings.port);
        LogWhyNotOpened("[radio_server]", settings.port, why);
        return false;
    }
    CatPortOpened(server, settings, tcpPort);
    return true;
}

bool ReopenCatPort(RadioServer& server, int tcpPort) {
    std::lock_guard lock(server.configMutex);
    // No attempt is made when nothing was ever requested or when the port is already open; failure
    // here is silent, with no reason asked for.
    if (!server.catRequest || server.cat.IsOpen()) {
        return false;
    }
    // The requested settings are copied, so the open uses a stable copy while configMutex is held.
    const PortSettings settings = *server.catRequest;
    if (!server.cat.Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                         settings.stopbits)) {
        return false;
    }
    CatPortOpened(server, settings, tcpPort);
    return true;
}

void ApplyPortsConfig(RadioServer& server, const JsonValue& root) {
    CloseAuxPorts(server);
    const JsonValue& ports = root.Get("ports");
    // The PTT line stays in a local after it is installed, so OpenCwLine can share its handle.
    const auto ptt = OpenKeyLinePort(ports, "PTT");
    server.ptt.Exchange(ptt);
    server.cw.Exchange(OpenCwLine(ports, ptt));
    server.winkey.Exchange(
        OpenAuxPort(ports, "WinKey", kWinKeyDefaultBaud, kWinKeyDefaultStopbits));
    server.fsk.Exchange(OpenAuxPort(ports, "FSK", kFskDefaultBaud, kFskDefaultStopbits));
}

// Each slot is emptied by Exchange before its old handle is closed; an empty slot is skipped.
void CloseAuxPorts(RadioServer& server) {
    if (const auto line = server.ptt.Exchange(nullptr)) {
        line->Close();
    }
    if (const auto line = server.cw.Exchange(nullptr)) {
        line->Close();
    }
    if (const auto port = server.winkey.Exchange(nullptr)) {
        port->Close();
    }
    if (const auto port = server.fsk.Exchange(nullptr)) {
        port->Close();
    }
}

// Keying lines default to 38400 baud and one stop bit, and the object's "flow" is passed to Open.
std::shared_ptr<KeyLine> OpenKeyLinePort(const JsonValue& ports, const std::string& name) {
    const JsonValue& object = ports.Get(name);
    const PortSettings settings = ReadPortSettings(object, kKeyLineDefaultBaud, 1.0f);
    if (IsUnusedPortName(settings.port)) {
        return nullptr;
    }
    auto line = MakeKeyLine();
    std::string why;
    if (!line->Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                    settings.stopbits, settings.flow, &why)) {
        LogOut("[radio_server] Failed to open " + name + " port " + settings.port);
        LogWhyNotOpened("[radio_server]", settings.port, why);
        return nullptr;
    }
    return line;
}

// Defaults come from the caller by kind, e.g. WinKey 1200 baud with 2 stop bits; data ports take
// no flow setting.
std::shared_ptr<SerialPort> OpenAuxPort(const JsonValue& ports, const std::string& name,
                                        int defaultBaud, float defaultStopbits) {
    const JsonValue& object = ports.Get(name);
    const PortSettings settings = ReadPortSettings(object, defaultBaud, defaultStopbits);
    if (IsUnusedPortName(settings.port)) {
        return nullptr;
    }
    auto port = MakeSerialPort();
    std::string why;
    if (!port->Open(settings.port, settings.baud, settings.bytesize, settings.parity,
                    settings.stopbits, &why)) {
        LogOut("[radio_server] Failed to open " + name + " port " + settings.port);
        LogWhyNotOpened("[radio_server]", settings.port, why);
        return nullptr;
    }
    return port;
}

}  // namespace capstan
