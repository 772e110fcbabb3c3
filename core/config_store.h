#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace core {

// One result row: column name (as SQLite names it for the statement) to value text. NULL values
// read as empty text; of two columns with one name the later wins.
using ConfigRow = std::map<std::string, std::string>;

// One statement and the values bound to its placeholders, for ExecuteInTransaction.
struct SqlStatement {
    std::string sql;
    std::vector<std::string> params;
};

// The desktop program's one connection to its configuration database, and the configuration
// entry in use. Every statement runs through here with its values bound as text parameters; only
// the first statement of an SQL text is compiled. Failures come back as false, an empty list, an
// empty row or the caller's default; nothing throws.
//
// Threads: the connection is opened in SQLite's serialized mode, so the UI thread and workers may
// call at the same time. Calls hold the handle lock shared; Open and Close hold it exclusive, so
// a call runs either on an open connection or finds none, and the connection never closes under
// a call.
class ConfigStore {
public:
    static ConfigStore& Instance();

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    // Opens or creates the database at the UTF-8 path, runs the schema, writes the default rows
    // into a database without configuration and makes the newest entry current. A connection
    // that was still open is closed first.
    bool Open(const std::string& path);
    void Close();

    // True only when the statement compiled and its one step finished (a row counts as failure).
    bool Execute(const std::string& sql, const std::vector<std::string>& params = {});
    // Every row up to the first step that yields none; rows read before a step error are kept.
    std::vector<ConfigRow> Query(const std::string& sql,
                                 const std::vector<std::string>& params = {});
    // As Query, but tells a failed read from an empty answer: nothing when no database is open,
    // the statement does not compile or a step fails.
    std::optional<std::vector<ConfigRow>> TryQuery(const std::string& sql,
                                                   const std::vector<std::string>& params = {});
    // InTransaction of a plain list of statements, run in order: true when every one finished
    // and the whole was committed, otherwise nothing of it stays.
    bool ExecuteInTransaction(const std::vector<SqlStatement>& statements);

    // The statements of one transaction, handed to the work of InTransaction.
    class Transaction {
    public:
        bool Execute(const std::string& sql, const std::vector<std::string>& params = {});
        std::vector<ConfigRow> Query(const std::string& sql,
                                     const std::vector<std::string>& params = {});
        // As the store's SavePort, as part of the transaction.
        bool SavePort(const std::string& portType,
                      const std::map<std::string, std::string>& columns);

    private:
        friend class ConfigStore;
        explicit Transaction(ConfigStore& store) : store_(store) {}
        ConfigStore& store_;
    };
    // Runs `work` as one transaction that no call of another thread interleaves with (they wait
    // for it), so rows that belong together are stored together or not at all, no reader sees
    // a part of them (on this one connection a reader would see uncommitted rows), and
    // last_insert_rowid is this work's own. Commits when `work` returns true; otherwise, or when
    // the commit fails, rolls everything back. True only when committed. `work` must use the
    // Transaction it is given, not the store's own calls.
    bool InTransaction(const std::function<bool(Transaction&)>& work);

    // One column of the current configuration row; the default when it is NULL, empty, missing
    // or the column does not exist. Column names are fixed names of the calling code.
    std::string GetConfig(const std::string& column, const std::string& defaultValue);
    // True also when no row matched.
    bool SetConfig(const std::string& column, const std::string& value);

    // The current configuration's port of this type, or an empty row.
    ConfigRow GetPort(const std::string& portType);
    // As GetPort, but nothing when the ports table could not be read.
    std::optional<ConfigRow> TryGetPort(const std::string& portType);
    // Updates the given columns of the port; inserts the row when the configuration has none.
    bool SavePort(const std::string& portType, const std::map<std::string, std::string>& columns);

    // True when the configuration table has no rows or cannot be read.
    bool IsEmpty();
    // The highest configuration entry; 1 when there is none or it cannot be read.
    int GetMaxEntry();

    // The `entry` of the configuration in use. Written on the UI thread (Open, start-up, change
    // of database), read by workers building statements.
    std::atomic<int> currentEntry{1};

private:
    ConfigStore() = default;
    ~ConfigStore();

    // Used by Open only, under the exclusive lock: the transaction and last_insert_rowid belong
    // to the connection, so no other call may interleave.
    bool CreateDefaults();

    // The *Locked functions expect handleMutex to be held (shared or exclusive).
    bool OpenLocked(const std::string& path);
    void CloseLocked();
    bool ExecuteLocked(const std::string& sql, const std::vector<std::string>& params);
    std::vector<ConfigRow> QueryLocked(const std::string& sql,
                                       const std::vector<std::string>& params);
    std::optional<std::vector<ConfigRow>> TryQueryLocked(const std::string& sql,
                                                         const std::vector<std::string>& params);
    bool IsEmptyLocked();
    bool SavePortLocked(const std::string& portType,
                        const std::map<std::string, std::string>& columns);

    std::shared_mutex handleMutex;
    sqlite3* db = nullptr;  // null while no database is open
};

}  // namespace core
