/*
 * Finds, starts and stops the local radio server process, and reads where the server is to be
 * reached. Host and port come from the user settings and the configuration store.
 * LaunchLocalServer first checks for a running process of the server's name, then for the program
 * file beside this executable, and only then starts it. StopServer prefers a QUIT over a connected
 * link and kills processes by name only when there is no link.
 */
#include "mainwindow/radio_server/server_control.h"

#include <optional>
#include <vector>

#include "core/config_store.h"
#include "core/radio_link.h"
#include "core/user_settings.h"
#include "mainwindow/bar_tables.h"
#include "mainwindow/radio_server/server_address.h"
#include "platform/executable_path.h"
#include "platform/process.h"

namespace mainwindow {

std::string ConfiguredServerHost() {
    return ServerHost(
        core::UserSettings::Instance().remote_host,
        core::ConfigStore::Instance().GetConfig("radio_com_host", std::string(kDefaultServerHost)));
}

std::string ConfiguredServerPortText() {
    return core::ConfigStore::Instance().GetConfig("radio_com_port",
                                                   std::to_string(kDefaultServerPort));
}

bool IsServerLocal() {
    return IsLocalHostName(ConfiguredServerHost());
}

std::string ServerProgramPath() {
    const std::string self = platform::ExecutablePath();
    // The folder is everything before the last separator, so an executable at a/b/halyard gives
    // a/b/Capstan plus the executable suffix.
    const auto separator = self.rfind(platform::kPathSeparator);
    const std::string folder = separator == std::string::npos ? self : self.substr(0, separator);
    return folder + platform::kPathSeparator + std::string(kServerProgramName);
}

LaunchResult LaunchLocalServer() {
    if (platform::IsProcessRunning(kServerProgramName)) {
        return LaunchResult::AlreadyRunning;
    }
    const std::string path = ServerProgramPath();
    if (!platform::IsRegularFile(path)) {
        return LaunchResult::Missing;
    }
    std::vector<std::string> args;
    // A port text that is unreadable or out of range reads as the default port, and the default
    // gives no argument at all.
    if (const std::optional<int> port = ServerPortArgument(ConfiguredServerPortText())) {
        args = {"--port", std::to_string(*port)};
    }
    int error = 0;
    return platform::StartProcess(path, args, error) > 0 ? LaunchResult::Started
                                                         : LaunchResult::Failed;
}

void StopServer() {
    core::RadioLink& link = core::RadioLink::Instance();
    if (link.connected) {
        // The answer does not matter: the server ends itself after it.
        link.Query("QUIT");
        link.StopPolling();
        link.Disconnect();
        return;
    }
    platform::KillProcessTrees(kServerProgramName);
}

}  // namespace mainwindow
