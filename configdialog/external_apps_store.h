#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "configdialog/radio_config_choices.h"

// The External Apps page's statements: the app groups of the configuration in use, their serial
// ports and their support apps. Every value is a bound parameter.
namespace configdialog {

struct ExternalMode {
    int groupNo = 0;  // 0 when it is no number
    std::string name;
};
// The configuration's groups by number, "Default" (-1) among them.
std::vector<ExternalMode> ListExternalModes();
// One more than the highest group number of the configuration; 0 when it has none.
int NextGroupNumber();
// A new group under NextGroupNumber, read in the insert's transaction.
bool AddExternalMode(const std::string& name);
// The group with its ports and apps, in one transaction. Radio menu settings are kept by group
// number for every configuration at once; they go with the last group of that number, so that
// a group that takes the number later does not start with them.
bool DeleteExternalMode(int group);

// One text per port type (kPortTypeKeys order) and column (the first kExtPortColumnCount of
// kPortColumnKeys); empty for a type without a row.
using ExtPortGrid = std::array<std::array<std::string, kExtPortColumnCount>, kPortTypeCount>;
ExtPortGrid ReadExternalPorts(int group);
// Replaces every type's row in one transaction; false, with every row as it was, when any write
// failed.
bool SaveExternalPorts(int group, const ExtPortGrid& ports);

// A support app as the list shows it, in start order.
struct AppListRow {
    int row = 0;
    std::string name;
    std::string wait;  // as stored
    bool minimized = false;
};
std::vector<AppListRow> ListExternalApps(int group);

// A support app in the editor; `waitSeconds` is the Wait item.
struct AppEntry {
    std::string name;
    std::string path;
    int waitSeconds = 0;
    bool minimized = false;
};
// Nothing when the app is not there (any more).
std::optional<AppEntry> ReadExternalApp(int row);
// One more than the group's highest start order; 0 for its first app.
int NextStartOrder(int group);
// A new app of the group, started after the others (NextStartOrder, read in the insert's
// transaction).
bool AddExternalApp(int group, const AppEntry& app);
// Everything but the name, which stays.
bool SaveExternalApp(int row, const AppEntry& app);
bool DeleteExternalApp(int row);
// The start orders 0, 1, 2, ... of the apps in the given order, in one transaction: the old
// order or the new one, never a mix.
bool SaveAppOrder(const std::vector<int>& rows);

}  // namespace configdialog
