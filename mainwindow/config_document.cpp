#include "mainwindow/config_document.h"

#include "core/config_store.h"
#include "mainwindow/server_config_json.h"

namespace mainwindow {

std::string BuildServerConfigJson() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    const std::string entry = std::to_string(store.currentEntry.load());
    return ComposeServerConfigJson(
        [&store](std::string_view portType) { return store.GetPort(std::string(portType)); },
        store.Query(std::string(kGroupNamesSql), {entry}),
        store.Query(std::string(kGroupPortsSql), {entry}));
}

}  // namespace mainwindow
