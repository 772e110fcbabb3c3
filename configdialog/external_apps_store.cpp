/*
 * Runs the External Apps page's statements against the shared ConfigStore, each scoped to the
 * configuration number currentEntry holds at that call. New group numbers and start orders are the
 * column's MAX() plus one, computed by NextAfterMax. Changes spanning several statements (deleting
 * a group, saving ports, saving the app order) go through ExecuteInTransaction. Result rows are
 * maps from column name to text, read through Column.
 */
#include "configdialog/external_apps_store.h"

#include "configdialog/external_apps.h"
#include "core/config_store.h"
#include "core/radio_state.h"

namespace configdialog {

namespace {

core::ConfigStore& Store() {
    return core::ConfigStore::Instance();
}

// Read on every call, so each statement targets the configuration in use at that moment.
std::string Entry() {
    return std::to_string(Store().currentEntry.load());
}

// A missing column yields the static empty string, so a reference can always be returned; callers
// that keep the value copy it.
const std::string& Column(const core::ConfigRow& row, const std::string& name) {
    static const std::string empty;
    const auto found = row.find(name);
    return found == row.end() ? empty : found->second;
}

// The first row's column, empty when there is none.
std::string FirstValue(const std::vector<core::ConfigRow>& rows, const std::string& name) {
    return rows.empty() ? std::string() : Column(rows.front(), name);
}

// The next numbers are read through the store or, for the insert that takes them, inside its
// transaction, so that one wait for a locked file covers both.
template <typename Reader>
int NextGroupNumberOf(Reader& reader) {
    // A stored MAX of 4 gives 5; a text that is no number gives 0.
    return NextAfterMax(FirstValue(
        reader.Query("SELECT MAX(group_no) AS mg FROM externals WHERE config_no=?", {Entry()}),
        "mg"));
}

template <typename Reader>
int NextStartOrderOf(Reader& reader, int group) {
    return NextAfterMax(FirstValue(
        reader.Query("SELECT MAX(start_order) AS mo FROM external_apps WHERE group_no=? AND "
                     "config_no=?",
                     {std::to_string(group), Entry()}),
        "mo"));
}

}  // namespace

// Ordering by group number puts Default (-1) before groups 0, 1, 2, ...
std::vector<ExternalMode> ListExternalModes() {
    std::vector<ExternalMode> modes;
    for (const core::ConfigRow& row :
         Store().Query("SELECT row_no, group_no, group_name FROM externals WHERE config_no=? "
                       "ORDER BY group_no",
                       {Entry()})) {
        modes.push_back({core::ParseIntOrZero(Column(row, "group_no")), Column(row, "group_name")});
    }
    return modes;
}

int NextGroupNumber() {
    return NextGroupNumberOf(Store());
}

bool AddExternalMode(const std::string& name) {
    return Store().InTransaction([&](core::ConfigStore::Transaction& store) {
        return store.Execute(
            "INSERT INTO externals (group_no, group_name, config_no) VALUES (?,?,?)",
            {std::to_string(NextGroupNumberOf(store)), name, Entry()});
    });
}

// The statements run in order, so NOT EXISTS already sees this configuration's group gone;
// ext_cmd_list rows are removed only when no configuration still has that group number.
bool DeleteExternalMode(int group) {
    const std::string number = std::to_string(group);
    return Store().ExecuteInTransaction(
        {{"DELETE FROM externals WHERE group_no=? AND config_no=?", {number, Entry()}},
         {"DELETE FROM ext_cmd_list WHERE ext_number=? AND NOT EXISTS (SELECT 1 FROM externals "
          "WHERE group_no=?)",
          {number, number}}});
}

// Each stored row goes to the grid row whose kPortTypeKeys entry equals its port_type; a port_type
// matching no key is skipped, and a type without a row stays empty. Columns are read by their
// kPortColumnKeys names.
ExtPortGrid ReadExternalPorts(int group) {
    ExtPortGrid ports;
    for (const core::ConfigRow& row :
         Store().Query("SELECT port_type, port_name, baud_rate, parity, stop_bits, data_bits FROM "
                       "external_ports WHERE group_no=? AND config_no=?",
                       {std::to_string(group), Entry()})) {
        for (std::size_t r = 0; r < kPortTypeCount; ++r) {
            if (Column(row, "port_type") != kPortTypeKeys[r]) {
                continue;
            }
            for (std::size_t c = 0; c < kExtPortColumnCount; ++c) {
                ports[r][c] = Column(row, std::string(kPortColumnKeys[c]));
            }
        }
    }
    return ports;
}

// Each statement binds group, configuration and type key, then the grid row's texts; the eight
// placeholders hold exactly five of those, so kExtPortColumnCount must be 5.
bool SaveExternalPorts(int group, const ExtPortGrid& ports) {
    std::vector<core::SqlStatement> statements;
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        std::vector<std::string> params{std::to_string(group), Entry(),
                                        std::string(kPortTypeKeys[r])};
        params.insert(params.end(), ports[r].begin(), ports[r].end());
        statements.push_back(
            {"INSERT OR REPLACE INTO external_ports "
             "(group_no,config_no,port_type,port_name,baud_rate,parity,"
             "stop_bits,data_bits) VALUES (?,?,?,?,?,?,?,?)",
             std::move(params)});
    }
    return Store().ExecuteInTransaction(statements);
}

// row is the table's row key, carried so that selecting, saving and reordering address the app
// whatever its list position; the wait stays as stored text.
std::vector<AppListRow> ListExternalApps(int group) {
    std::vector<AppListRow> apps;
    for (const core::ConfigRow& row :
         Store().Query("SELECT row, app_name, app_path, wait_after_start, start_minimized FROM "
                       "external_apps WHERE group_no=? AND config_no=? ORDER BY start_order",
                       {std::to_string(group), Entry()})) {
        apps.push_back({core::ParseIntOrZero(Column(row, "row")), Column(row, "app_name"),
                        Column(row, "wait_after_start"),
                        IsMinimizedFlag(Column(row, "start_minimized"))});
    }
    return apps;
}

// Looks up by row alone; the stored wait becomes a Wait item, clamped to 0 through 59.
std::optional<AppEntry> ReadExternalApp(int row) {
    const auto rows = Store().Query(
        "SELECT app_name, app_path, wait_after_start, start_minimized FROM external_apps WHERE "
        "row=?",
        {std::to_string(row)});
    if (rows.empty()) {
        return std::nullopt;
    }
    const core::ConfigRow& app = rows.front();
    return AppEntry{Column(app, "app_name"), Column(app, "app_path"),
                    AppWaitItem(Column(app, "wait_after_start")),
                    IsMinimizedFlag(Column(app, "start_minimized"))};
}

int NextStartOrder(int group) {
    return NextStartOrderOf(Store(), group);
}

// The Wait item index is stored as the seconds and minimized as "1" or "0", matching what
// IsMinimizedFlag reads back.
bool AddExternalApp(int group, const AppEntry& app) {
    return Store().InTransaction([&](core::ConfigStore::Transaction& store) {
        return store.Execute(
            "INSERT INTO external_apps (group_no,app_name,app_path,wait_after_start,start_order,"
            "start_minimized,config_no) VALUES (?,?,?,?,?,?,?)",
            {std::to_string(group), app.name, app.path, std::to_string(app.waitSeconds),
             std::to_string(NextStartOrderOf(store, group)), app.minimized ? "1" : "0", Entry()});
    });
}

// app.name is never written.
bool SaveExternalApp(int row, const AppEntry& app) {
    return Store().Execute(
        "UPDATE external_apps SET app_path=?,wait_after_start=?,start_minimized=? WHERE row=?",
        {app.path, std::to_string(app.waitSeconds), app.minimized ? "1" : "0",
         std::to_string(row)});
}

bool DeleteExternalApp(int row) {
    return Store().Execute("DELETE FROM external_apps WHERE row=?", {std::to_string(row)});
}

// A row's position in the vector becomes its start_order: rows {7, 3, 9} get 0, 1 and 2.
bool SaveAppOrder(const std::vector<int>& rows) {
    std::vector<core::SqlStatement> statements;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        statements.push_back({"UPDATE external_apps SET start_order=? WHERE row=?",
                              {std::to_string(position), std::to_string(rows[position])}});
    }
    return Store().ExecuteInTransaction(statements);
}

}  // namespace configdialog
