#include "mainwindow/server_change.h"

#include <system_error>
#include <thread>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "mainwindow/connect_worker.h"
#include "mainwindow/entry_text.h"
#include "mainwindow/server_address.h"
#include "mainwindow/server_control.h"

namespace mainwindow {

ServerEntries CurrentServerEntries() {
    return {ConfiguredServerHost(), ConfiguredServerPortText()};
}

ServerChange ChangeServer(std::string_view hostEntry, std::string_view portEntry,
                          ConnectGate* connecting) {
    const std::string host = TrimTrailingSpace(hostEntry);
    const std::string port = TrimTrailingSpace(portEntry);
    if (host.empty()) {
        return ServerChange::Ignored;
    }
    if (!ParseTypedPort(port)) {
        return ServerChange::InvalidPort;
    }
    core::ConfigStore& store = core::ConfigStore::Instance();
    store.SetConfig("radio_com_host", host);
    store.SetConfig("radio_com_port", port);
    core::UserSettings& settings = core::UserSettings::Instance();
    settings.remote_host = host;
    settings.Save();
    // Before the stop: a connect that started its polling before this is stopped by it, and
    // one that starts later sees the change itself.
    if (connecting != nullptr) {
        connecting->ChangeServer();
    }
    try {
        std::thread(StopPollingWorker).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the UI waits for the poll threads instead.
        StopPollingWorker();
    }
    return ServerChange::Changed;
}

}  // namespace mainwindow
