#pragma once

#include <cstdint>
#include <string>

#include "platform/tcp_socket.h"

namespace capstan {

struct RadioServer;

// What the server does with one client message.
struct MessageOutcome {
    std::string reply;        // sent as one frame; nothing when empty
    bool endsServer = false;  // "QUIT": set the shutdown flag after the reply and hang up
};

// Handles one message (without its ";"): the server's own verbs, tested in their order, and
// everything else forwarded to the radio as a CAT command. `session` is the connection's
// number (RadioServer::nextSessionNumber), which the keying verbs leave on the line they key.
MessageOutcome HandleClientMessage(RadioServer& server, int tcpPort, const std::string& message,
                                   std::uint64_t session = 0);

// One client connection to its end: frames the bytes into messages and answers each before
// the next is taken. A keying line that this connection keyed last and that is still keyed
// is released as it ends. Closes the socket.
void RunClientSession(platform::TcpSocket& socket, RadioServer& server, int tcpPort);

// Handed to a connection's thread, which frees it once the connection has ended.
struct ClientSessionArgs {
    platform::TcpSocket socket;
    RadioServer* server = nullptr;
    int tcpPort = 0;
};

}  // namespace capstan
