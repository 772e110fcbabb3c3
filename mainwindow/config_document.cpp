/*
 * Gathers the rows the server configuration document is built from: one port row per entry of
 * kPortJsonKeys, then the group names and group ports of the configuration entry in use, and hands
 * them to ComposeServerConfigJson.
 */
#include "mainwindow/config_document.h"

#include <map>

#include "core/config_store.h"
#include "mainwindow/server_config_json.h"

namespace mainwindow {

std::optional<std::string> BuildServerConfigJson() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    // The entry is read once, so both group queries use the same one even if the UI thread changes
    // it in between.
    const std::string entry = std::to_string(store.currentEntry.load());
    std::map<std::string_view, TextRow> ports;
    for (const auto& [portType, member] : kPortJsonKeys) {
        std::optional<TextRow> row = store.TryGetPort(std::string(portType));
        // A single missing port row gives up on the whole document rather than send it incomplete.
        if (!row) {
            return std::nullopt;
        }
        ports[portType] = std::move(*row);
    }
    const auto groups = store.TryQuery(std::string(kGroupNamesSql), {entry});
    const auto groupPorts = store.TryQuery(std::string(kGroupPortsSql), {entry});
    if (!groups || !groupPorts) {
        return std::nullopt;
    }
    // The lambda holds ports by reference and runs only during this call, while the map is still
    // alive.
    return ComposeServerConfigJson([&ports](std::string_view portType) { return ports[portType]; },
                                   *groups, *groupPorts);
}

}  // namespace mainwindow
