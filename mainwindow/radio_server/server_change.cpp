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
bool StoreServer(core::ConfigStore& store, const std::string& host, const std::string& port) {
    return store.Execute(std::string("UPDATE configuration SET ") + kHostColumn + " = ?, " +
                             kPortColumn + " = ? WHERE entry = ?",
                         {host, port, std::to_string(store.currentEntry.load())});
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
    // change, or neither does. What is stored now is read first, to be put back should the
    // settings file refuse the new host.
    core::ConfigStore& store = core::ConfigStore::Instance();
    const auto rows = store.TryQuery(std::string("SELECT ") + kHostColumn + ", " + kPortColumn +
                                         " FROM configuration WHERE entry = ?",
                                     {std::to_string(store.currentEntry.load())});
    if (!rows || !StoreServer(store, host, port)) {
        return ServerChange::NotSaved;
    }
    core::UserSettings& settings = core::UserSettings::Instance();
    const std::string oldRemoteHost = settings.remote_host;
    settings.remote_host = host;
    if (!settings.Save()) {
        settings.remote_host = oldRemoteHost;
        if (!rows->empty()) {
            const core::ConfigRow& old = rows->front();
            const auto column = [&](const char* name) {
                const auto found = old.find(name);
                return found == old.end() ? std::string() : found->second;
            };
            StoreServer(store, column(kHostColumn), column(kPortColumn));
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
