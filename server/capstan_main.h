#pragma once

#include <span>
#include <string_view>

namespace capstan {

inline constexpr int kDefaultTcpPort = 4532;
inline constexpr int kListenBacklog = 5;
// How often the accept loop looks at the shutdown flag.
inline constexpr int kAcceptWaitMs = 1000;

// The TCP port from the arguments after the program name: every "--port" but the last
// argument takes the number after it (read as std::stoi reads it); the last valid one wins,
// an invalid one keeps the port as it was.
int ParseTcpPort(std::span<const std::string_view> args, int defaultPort = kDefaultTcpPort);

// Reopens the CAT port named in radio_server.json, reporting what it found.
struct RadioServer;
void LoadSavedCatPort(RadioServer& server, int tcpPort);

// The whole program: start-up, the accept loop and the shutdown. Gives the exit code: 0 after
// a "QUIT", 1 when the listening socket cannot be made or bound.
int RunCapstan(int argc, char** argv);

}  // namespace capstan
