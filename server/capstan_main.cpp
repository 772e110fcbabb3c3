#include "server/capstan_main.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket_runtime.h"
#include "platform/tcp_socket.h"
#include "server/client_session.h"
#include "server/ext_groups.h"
#include "server/json_value.h"
#include "server/log.h"
#include "server/port_config.h"
#include "server/port_settings.h"
#include "server/radio_server.h"
#include "server/saved_config.h"
#include "server/text_number.h"

namespace capstan {
namespace {

void StartSession(RadioServer& server, platform::TcpSocket socket, int tcpPort) {
    auto args = std::make_unique<ClientSessionArgs>();
    args->socket = std::move(socket);
    args->server = &server;
    args->tcpPort = tcpPort;
    if (!server.sessions.Add(args->socket)) {
        return;
    }
    platform::TcpSocket* registered = &args->socket;
    try {
        std::thread([args = std::move(args)]() mutable {
            SessionRegistry& sessions = args->server->sessions;
            RunClientSession(args->socket, *args->server, args->tcpPort);
            args.reset();
            sessions.Leave();
        }).detach();
    } catch (const std::exception& error) {
        // The closure (and with it the connection) is gone when the thread did not start.
        server.sessions.Abandon(*registered);
        LogOut(std::string("[radio_server] Could not start a client thread: ") + error.what() +
               "; connection closed.");
    }
}

}  // namespace

int ParseTcpPort(std::span<const std::string_view> args, int defaultPort) {
    int port = defaultPort;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--port") {
            port = LeadingInt(args[i + 1]).value_or(port);
        }
    }
    return port;
}

void LoadSavedCatPort(RadioServer& server, int tcpPort) {
    constexpr const char* kNoSavedConfig =
        "[radio_server] No saved config \u2014 waiting for port configuration from Halyard.";
    const std::string text = LoadSavedConfig();
    if (text.empty()) {
        LogOut(kNoSavedConfig);
        return;
    }
    try {
        std::size_t pos = 0;
        SkipJsonWhitespace(text, pos);
        const JsonValue root = ParseJsonValue(text, pos);
        const JsonValue& cat = root.Get("cat");
        const std::string port = cat.IsObject() ? JsonText(cat.Get("port")) : "";
        if (port.empty()) {
            LogOut(kNoSavedConfig);
            return;
        }
        LogOut("[radio_server] Loading saved port config: " + port);
        ApplyCatConfig(server, cat, tcpPort);
    } catch (const std::exception&) {
        LogOut(
            "[radio_server] Could not parse saved config \u2014 waiting for port "
            "configuration from Halyard.");
    }
}

int RunCapstan(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int tcpPort = ParseTcpPort(args);

    // Declared before the server, so the sockets are released only after it is torn down.
    const platform::SocketRuntime sockets;
    if (!sockets.Started()) {
        LogErr("[radio_server] WSAStartup failed.");
        return 1;
    }
    RadioServer server;
    {
        std::lock_guard lock(server.portsMutex);
        server.portsJson = BuildPortsJson(tcpPort, "", 0, "", "", "");
    }
    LoadSavedCatPort(server, tcpPort);

    LogOut("[radio_server] Listening on TCP port " + std::to_string(tcpPort) + ".");
    std::string stage;
    int error = 0;
    // The socket takes the low 16 bits of the number; the log line shows it whole.
    auto listener = platform::TcpListener::Listen(static_cast<std::uint16_t>(tcpPort),
                                                  kListenBacklog, stage, error);
    if (!listener) {
        if (stage == "socket") {
            LogErr("[radio_server] socket() failed: " + std::to_string(error));
        } else {
            LogErr("[radio_server] bind() failed on port " + std::to_string(tcpPort) + ": " +
                   std::to_string(error));
        }
        return 1;
    }

    while (!server.shutdown.load()) {
        platform::TcpSocket client = listener->Accept(kAcceptWaitMs);
        if (client.IsOpen()) {
            StartSession(server, std::move(client), tcpPort);
        }
    }

    LogOut("[radio_server] Shutting down.");
    listener->Close();
    // No connection may outlive the server object: end them all before anything closes.
    server.sessions.CloseAllAndWait();
    // The app-group relays stop before the ports they use are closed.
    StopRelays(server);
    CloseAuxPorts(server);
    server.cat.Close();
    return 0;
}

}  // namespace capstan
