#include "server/capstan_main.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket_runtime.h"
#include "platform/system_error.h"
#include "platform/tcp_socket.h"
#include "platform/termination_signal.h"
#include "server/cat_reopener.h"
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

int ParseTcpPort(std::span<const std::string_view> args, int defaultPort,
                 std::vector<std::string>* outOfRange) {
    constexpr int kLowestPort = 1;
    constexpr int kHighestPort = 65535;
    int port = defaultPort;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--port") {
            continue;
        }
        const auto value = LeadingInt(args[i + 1]);
        if (!value) {
            continue;
        }
        if (*value < kLowestPort || *value > kHighestPort) {
            if (outOfRange != nullptr) {
                outOfRange->push_back(std::to_string(*value));
            }
            continue;
        }
        port = *value;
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
    // No "CFG" runs yet; held all the same, as every use of the CAT request is.
    std::lock_guard lock(server.configMutex);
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
    // Before any thread exists: SIGINT, SIGTERM and SIGHUP (Ctrl-C, the console or ssh session
    // closing) take the same way down as "QUIT", unless started with one ignored (nohup).
    platform::CatchTerminationRequests();
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> outOfRange;
    const int tcpPort = ParseTcpPort(args, kDefaultTcpPort, &outOfRange);
    for (const std::string& value : outOfRange) {
        LogErr("[radio_server] --port " + value + " is outside 1 to 65535; ignored.");
    }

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
    // Declared after the server, so it stops before the server is torn down.
    CatReopener reopener(server, tcpPort);
    reopener.Start();

    LogOut("[radio_server] Listening on TCP port " + std::to_string(tcpPort) + ".");
    std::string stage;
    int error = 0;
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

    // True from a failed accept to the next one that works, so a burst is reported once.
    bool acceptFailing = false;
    while (!server.shutdown.load() && !platform::TerminationRequested()) {
        int acceptError = 0;
        platform::TcpSocket client = listener->Accept(kAcceptWaitMs, &acceptError);
        if (client.IsOpen()) {
            acceptFailing = false;
            // A client whose network vanishes says nothing; without probes its session would
            // wait for it for ever, with whatever it keyed still keyed.
            int optionError = 0;
            if (!client.DetectVanishedPeer(&optionError)) {
                LogErr("[radio_server] Could not set keepalive on a client connection: " +
                       platform::SystemErrorText(optionError) + ".");
            }
            StartSession(server, std::move(client), tcpPort);
        } else if (acceptError != 0) {
            // Out of descriptors or buffers, the waiting connection stays waiting and accept
            // would fail again at once: pause, and take it as soon as it can be.
            if (!acceptFailing) {
                LogErr("[radio_server] accept() failed: " + platform::SystemErrorText(acceptError) +
                       "; trying again every " + std::to_string(kAcceptBackOffMs) + " ms.");
                acceptFailing = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kAcceptBackOffMs));
        }
    }

    LogOut("[radio_server] Shutting down.");
    listener->Close();
    reopener.Stop();
    // No connection may outlive the server object: end them all before anything closes.
    server.sessions.CloseAllAndWait();
    // The app-group relays stop before the ports they use are closed.
    StopRelays(server);
    CloseAuxPorts(server);
    server.cat.Close();
    return 0;
}

}  // namespace capstan
