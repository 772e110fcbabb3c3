/*
 * Moves the Radio Configuration data between the ConfigStore singleton and the page's plain text
 * structures: port rows named by kPortTypeKeys with columns named by kPortColumnKeys, and the
 * settings under fixed configuration keys with their defaults. Reading cannot fail here, while the
 * port save runs all five rows in one store transaction and reports its result.
 */
#include "configdialog/radio_config_store.h"

#include <map>

#include "core/config_store.h"

namespace configdialog {

PortGrid ReadRadioPorts() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    PortGrid grid;
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        // Each row is a map from column key to text; a key it lacks leaves the grid cell an empty
        // string.
        const core::ConfigRow row = store.GetPort(std::string(kPortTypeKeys[r]));
        for (std::size_t c = 0; c < kPortColumnCount; ++c) {
            const auto found = row.find(std::string(kPortColumnKeys[c]));
            if (found != row.end()) {
                grid[r][c] = found->second;
            }
        }
    }
    return grid;
}

bool SaveRadioPorts(const PortGrid& grid) {
    return core::ConfigStore::Instance().InTransaction([&](core::ConfigStore::Transaction& store) {
        for (std::size_t r = 0; r < kPortTypeCount; ++r) {
            std::map<std::string, std::string> columns;
            for (std::size_t c = 0; c < kPortColumnCount; ++c) {
                // Every column is written, empty texts included.
                columns[std::string(kPortColumnKeys[c])] = grid[r][c];
            }
            if (!store.SavePort(std::string(kPortTypeKeys[r]), columns)) {
                // The first row that fails ends the loop, so the rows after it are not written.
                return false;
            }
        }
        return true;
    });
}

RadioSettingsTexts ReadRadioSettings() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    RadioSettingsTexts texts;
    texts.optionalFilter = store.GetConfig("optional_filter_installed", "0");
    // The tuner type is stored under this key as a number, which TunerTypeItem turns into the list
    // item.
    texts.tunerType = store.GetConfig("use_internal_tuner", "0");
    texts.tunePower = store.GetConfig("tune_power", "10");
    texts.contourCenter = store.GetConfig("contour_center", "1500");
    texts.callSign = store.GetConfig("call_sign", "");
    return texts;
}

bool SaveCallSign(const std::string& callSign) {
    return core::ConfigStore::Instance().SetConfig("call_sign", callSign);
}

}  // namespace configdialog
