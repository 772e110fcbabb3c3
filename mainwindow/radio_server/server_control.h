#pragma once

#include <string>
#include <string_view>

#include "platform/executable_path.h"

// The local radio server process: where it is, starting it and ending it. The message boxes
// that go with these belong to the main window.
namespace mainwindow {

// The server's file name, as it lies beside this program and as its processes are named.
inline const std::string kServerProgramName =
    std::string("Capstan") + std::string(platform::kExecutableSuffix);
inline const std::string kServerMissingText =
    kServerProgramName + " not found next to Halyard.\nPlease place it in the same folder.";

// remote_host of the user settings when set, else the configuration's radio_com_host.
std::string ConfiguredServerHost();
// The configuration's radio_com_port text, as stored.
std::string ConfiguredServerPortText();
bool IsServerLocal();

// The server program beside this program's own executable.
std::string ServerProgramPath();

enum class LaunchResult {
    AlreadyRunning,  // a process of the server's file name runs, from whatever folder
    Missing,         // no server program beside this one
    Started,
    Failed,  // the start itself failed; nobody is told, the tick keeps retrying
};

// Starts the server unless one runs, with "--port" when the configured port is not the
// server's default, so that it listens where the bar connects.
LaunchResult LaunchLocalServer();

// Ends the local server: "QUIT" over the link when connected (then polling stops and the link
// closes), else a kill of every process of the server's name and their children, not waited for.
void StopServer();

}  // namespace mainwindow
