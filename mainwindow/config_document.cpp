#include "mainwindow/config_document.h"

#include "core/config_store.h"
#include "mainwindow/server_config_json.h"

namespace mainwindow {

std::string BuildServerConfigJson() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    const int entry = store.currentEntry;
    return ComposeServerConfigJson(
        [&store](std::string_view portType) { return store.GetPort(std::string(portType)); },
        store.Query(GroupNamesSql(entry)), store.Query(GroupPortsSql(entry)));
}

}  // namespace mainwindow
