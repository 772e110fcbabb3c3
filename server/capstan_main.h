#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tcp_socket.h"

namespace capstan {

inline constexpr int kDefaultTcpPort = 4532;
// The system's largest: with a short queue a client that connects per command waits a second
// for a SYN retransmit now and then.
inline constexpr int kListenBacklog = platform::kMaxListenBacklog;
// How often the accept loop looks at the shutdown flag.
inline constexpr int kAcceptWaitMs = 1000;
// The pause after accept failed for want of descriptors or buffers, before it is tried again.
inline constexpr int kAcceptBackOffMs = 100;

// The TCP port from the arguments after the program name: every "--port" but the last
// argument takes the number after it (read as std::stoi reads it); the last valid one wins.
// A value that is no number, or a number outside 1 to 65535, keeps the port as it was; each
// number out of range is added to `outOfRange` when given.
int ParseTcpPort(std::span<const std::string_view> args, int defaultPort = kDefaultTcpPort,
                 std::vector<std::string>* outOfRange = nullptr);

// Reopens the CAT port named in radio_server.json, reporting what it found.
struct RadioServer;
void LoadSavedCatPort(RadioServer& server, int tcpPort);

// The whole program: start-up, the accept loop and the shutdown. Gives the exit code: 0 after
// a "QUIT", SIGINT, SIGTERM or SIGHUP (on Windows the console's Ctrl-C and close events), 1 when
// the listening socket cannot be made or bound.
int RunCapstan(int argc, char** argv);

}  // namespace capstan
