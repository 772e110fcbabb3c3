#pragma once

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
// everything else forwarded to the radio as a CAT command.
MessageOutcome HandleClientMessage(RadioServer& server, int tcpPort, const std::string& message);

// One client connection to its end: frames the bytes into messages and answers each before
// the next is taken. Closes the socket.
void RunClientSession(platform::TcpSocket& socket, RadioServer& server, int tcpPort);

// Handed to a connection's thread, which frees it once the connection has ended.
struct ClientSessionArgs {
    platform::TcpSocket socket;
    RadioServer* server = nullptr;
    int tcpPort = 0;
};

}  // namespace capstan
