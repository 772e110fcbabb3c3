#include "server/client_session.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "server/cat_transact.h"
#include "server/ext_groups.h"
#include "server/json_value.h"
#include "server/log.h"
#include "server/message_framer.h"
#include "server/port_config.h"
#include "server/port_settings.h"
#include "server/query_commands.h"
#include "server/radio_server.h"
#include "server/text_number.h"

namespace capstan {
namespace {

constexpr std::size_t kReceiveBufferSize = 1024;

// What a verb gets: the server, the listening port, the message and the connection's number.
struct Request {
    RadioServer& server;
    int tcpPort;
    const std::string& message;
    std::uint64_t session;
};

MessageOutcome HandleQuit(const Request&) {
    return {"QUIT_OK;", true};
}

MessageOutcome HandlePorts(const Request& request) {
    std::lock_guard lock(request.server.portsMutex);
    return {"PORTS" + request.server.portsJson + ";"};
}

void ApplyConfigDocument(RadioServer& server, int tcpPort, const std::string& document) {
    std::size_t pos = 0;
    SkipJsonWhitespace(document, pos);
    const JsonValue root = ParseJsonValue(document, pos);
    // Every document that parses stops the app-group relays, before any port changes.
    StopRelays(server);
    if (root.Contains("ports")) {
        const JsonValue& cat = root.Get("ports").Get("CAT");
        if (!IsUnusedPortName(JsonText(cat.Get("port")))) {
            ApplyCatConfig(server, cat, tcpPort);
        }
        ApplyPortsConfig(server, root);
    }
    if (root.Contains("ext_groups")) {
        ApplyExtGroups(server, root.Get("ext_groups"));
    }
}

MessageOutcome HandleConfig(const Request& request) {
    std::lock_guard lock(request.server.configMutex);
    try {
        ApplyConfigDocument(request.server, request.tcpPort, request.message.substr(3));
    } catch (const std::exception&) {
        LogOut("[config] Bad CFG JSON");
    }
    return {"CFG_OK;"};
}

MessageOutcome HandlePower(const Request& request) {
    const auto monitor = request.server.txMonitor.Load();
    if (!monitor) {
        return {"PW000;"};
    }
    char frame[16];
    std::snprintf(frame, sizeof frame, "PW%d%03d;", monitor->transmitting.load() ? 2 : 0,
                  monitor->watts.load());
    return {frame};
}

MessageOutcome HandleActiveGroup(const Request& request) {
    RadioServer& server = request.server;
    const std::string& message = request.message;
    const int group = message.size() > 2 ? LeadingInt(message.substr(2)).value_or(-1) : -1;
    server.activeGroup.exchange(group);
    std::string name;
    {
        std::lock_guard lock(server.groupsMutex);
        const auto it = server.groupNames.find(group);
        name = it != server.groupNames.end() ? it->second : "Group " + std::to_string(group);
    }
    LogOut("[relay] Active app set to '" + name + "' (group " + std::to_string(group) + ")");
    return {"AG_OK;"};
}

// "PT" and "CK": any third character but "0" keys the line, which remembers the connection.
// Never answered.
MessageOutcome KeyServerLine(const SharedSlot<KeyLine>& slot, const Request& request) {
    if (const auto line = slot.Load()) {
        line->SetKeyed(request.message[2] != '0', request.session);
    }
    return {};
}

MessageOutcome HandlePtt(const Request& request) {
    return KeyServerLine(request.server.ptt, request);
}

MessageOutcome HandleCw(const Request& request) {
    return KeyServerLine(request.server.cw, request);
}

MessageOutcome ForwardToRadio(RadioServer& server, const std::string& message) {
    if (message.size() > kMaxCatCommand) {
        // No radio command is this long: writing it would hold the CAT port for nothing.
        LogOut("[radio_server] A CAT command of " + std::to_string(message.size()) +
               " bytes is longer than " + std::to_string(kMaxCatCommand) +
               "; not sent to the radio.");
        return {IsQueryCommand(message) ? "ERR" + message + ";" : ""};
    }
    const std::string reply = CatTransact(server, message);
    if (reply == "?") {
        return {"ERR" + message + ";"};
    }
    if (reply.empty()) {
        // The CAT port is closed: a query still deserves an answer, a set command never has one.
        return {IsQueryCommand(message) ? "ERR" + message + ";" : ""};
    }
    if (reply.starts_with("PC")) {
        if (const auto monitor = server.txMonitor.Load()) {
            monitor->OnPowerSetting(reply);
        }
    }
    return {reply + ";"};
}

// A transmitter must not stay keyed with nobody in control: the lines this connection keyed
// last are released as it ends. A line keyed since by someone else is theirs.
void ReleaseLinesKeyedBy(RadioServer& server, std::uint64_t session) {
    const std::pair<const SharedSlot<KeyLine>*, const char*> lines[] = {{&server.ptt, "PTT"},
                                                                        {&server.cw, "CW"}};
    for (const auto& [slot, name] : lines) {
        const auto line = slot->Load();
        if (line && line->ReleaseIfKeyedBy(session)) {
            LogOut(std::string("[radio_server] ") + name +
                   " line released: the client that keyed it has disconnected.");
        }
    }
}

enum class VerbMatch { Exact, Prefix };

struct Verb {
    std::string_view name;
    VerbMatch match;
    std::size_t minLength;  // of the whole message, for a prefix verb
    MessageOutcome (*handle)(const Request&);
};

// The server's own verbs, tested in this order; the first that fits is taken. A message that
// fits none is a CAT command for the radio.
constexpr Verb kVerbs[] = {
    {"QUIT", VerbMatch::Exact, 4, &HandleQuit},       {"PORTS", VerbMatch::Exact, 5, &HandlePorts},
    {"CFG", VerbMatch::Prefix, 4, &HandleConfig},     {"PW", VerbMatch::Exact, 2, &HandlePower},
    {"AG", VerbMatch::Prefix, 2, &HandleActiveGroup}, {"PT", VerbMatch::Prefix, 3, &HandlePtt},
    {"CK", VerbMatch::Prefix, 3, &HandleCw},
};

bool Fits(const Verb& verb, const std::string& message) {
    if (verb.match == VerbMatch::Exact) {
        return message == verb.name;
    }
    return message.size() >= verb.minLength && message.starts_with(verb.name);
}

}  // namespace

MessageOutcome HandleClientMessage(RadioServer& server, int tcpPort, const std::string& message,
                                   std::uint64_t session) {
    for (const Verb& verb : kVerbs) {
        if (Fits(verb, message)) {
            return verb.handle(Request{server, tcpPort, message, session});
        }
    }
    return ForwardToRadio(server, message);
}

void RunClientSession(platform::TcpSocket& socket, RadioServer& server, int tcpPort) {
    LogOut("[radio_server] Client connected.");
    const std::uint64_t session = server.nextSessionNumber.fetch_add(1);
    try {
        MessageFramer framer;
        char buffer[kReceiveBufferSize];
        bool ended = false;
        while (!ended) {
            const long received = socket.Recv(buffer, sizeof buffer);
            if (received <= 0) {
                break;
            }
            if (!framer.Append(std::string_view(buffer, static_cast<std::size_t>(received)))) {
                LogOut("[radio_server] Client sent more than " +
                       std::to_string(MessageFramer::kMaxPending) +
                       " bytes without a ';'; closing the connection.");
                break;
            }
            while (!ended) {
                const auto message = framer.Next();
                if (!message) {
                    break;
                }
                const MessageOutcome outcome =
                    HandleClientMessage(server, tcpPort, *message, session);
                if (!outcome.reply.empty()) {
                    socket.Send(outcome.reply);
                }
                if (outcome.endsServer) {
                    server.shutdown.exchange(true);
                    ended = true;  // bytes still pending are dropped
                }
            }
        }
    } catch (...) {
        // Any failure ends this connection as if the peer had hung up; the server goes on.
    }
    try {
        ReleaseLinesKeyedBy(server, session);
    } catch (...) {
    }
    server.sessions.Forget(socket);
    socket.Close();
    LogOut("[radio_server] Client disconnected.");
}

}  // namespace capstan
