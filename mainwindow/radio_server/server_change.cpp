#include "mainwindow/radio_server/server_change.h"

#include <system_error>
#include <thread>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "mainwindow/entry_text.h"
#include "mainwindow/radio_server/connect_worker.h"
#include "mainwindow/radio_server/server_address.h"
#include "mainwindow/radio_server/server_control.h"

namespace mainwindow {

namespace {

constexpr const char* kHostColumn = "radio_com_host";
constexpr const char* kPortColumn = "radio_com_port";

// Host and port of the configuration in use, in one statement: both are written or neither.
bool StoreServer(core::ConfigStore::Transaction& store, const std::string& host,
                 const std::string& port, int entry) {
    return store.Execute(std::string("UPDATE configuration SET ") + kHostColumn + " = ?, " +
                             kPortColumn + " = ? WHERE entry = ?",
                         {host, port, std::to_string(entry)});
}

}  // namespace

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
    // The bar connects to remote_host of the settings file on the port of the database: both
    // change, or neither does. The settings file is written inside the database's transaction,
    // so a file that refuses the host rolls the database back, with nothing to put back by hand.
    core::ConfigStore& store = core::ConfigStore::Instance();
    core::UserSettings& settings = core::UserSettings::Instance();
    const std::string oldRemoteHost = settings.remote_host;
    const int entry = store.currentEntry;
    bool settingsSaved = false;
    const bool stored = store.InTransaction([&](core::ConfigStore::Transaction& transaction) {
        if (!StoreServer(transaction, host, port, entry)) {
            return false;
        }
        settings.remote_host = host;
        settingsSaved = settings.Save();
        return settingsSaved;
    });
    if (!stored) {
        settings.remote_host = oldRemoteHost;
        if (settingsSaved) {
            // The commit failed after the file took the new host: the file gets the old one back.
            settings.Save();
        }
        return ServerChange::NotSaved;
    }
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
