/*
 * Wraps one SQLite connection to the configuration database behind a process-wide instance. Open
 * runs the schema, fills an empty database with default rows, and takes the highest configuration
 * entry as current. Public methods take handleMutex shared for single statements and exclusively
 * for opening, closing and transactions, then call *Locked counterparts that expect the lock to be
 * held already. Failures and caught exceptions come back as false, empty or default results rather
 * than as throws. Configuration and port accessors act on the entry held in currentEntry.
 */
#include "core/config_store.h"

#include <sqlite3.h>

#include <charconv>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/config_defaults.h"
#include "core/config_schema.h"

namespace core {

namespace {

// While the file is locked by another connection, a statement waits up to 3000 ms for it before
// failing.
constexpr int kBusyTimeoutMs = 3000;

constexpr const char kPortSql[] =
    "SELECT port_name, baud_rate, parity, stop_bits, data_bits, signal_mode FROM ports "
    "WHERE config_id = ? AND port_type = ?";

// Statements are owned by a unique_ptr with this deleter, so every early return finalizes them.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Holds the connection's own mutex, so that a step and the change count it leaves behind are
// read together even while other threads run statements on the same connection.
class ConnectionLock {
public:
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) {
        sqlite3_mutex_enter(mutex_);
    }
    ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

// Compiles the first statement of the text; null when there is no connection, compiling fails
// or the text holds no statement.
Statement Compile(sqlite3* db, std::string_view sql) {
    // sqlite3_prepare_v2 takes the text's length as an int, so longer text cannot be passed to it
    // and is refused.
    if (db == nullptr || sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        // A failed prepare normally leaves raw null, and finalizing null does nothing; this only
        // releases a statement if one was returned.
        sqlite3_finalize(raw);
        return {};
    }
    return Statement(raw);
}

bool BindOne(sqlite3_stmt* statement, int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away after binding. The
    // explicit length keeps embedded NULs.
    return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

// The default rows use a null pointer for SQL NULL.
bool BindOne(sqlite3_stmt* statement, int index, const char* value) {
    if (value == nullptr) {
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    }
    // A length of -1 reads up to the terminating NUL.
    return sqlite3_bind_text(statement, index, value, -1, SQLITE_TRANSIENT) == SQLITE_OK;
}

// Binds in order to placeholders 1, 2, ... A parameter without a placeholder is a failure: the
// statement would otherwise run with values the caller did not mean.
template <typename Params>
bool BindAll(sqlite3_stmt* statement, const Params& params) {
    int index = 1;
    for (const auto& value : params) {
        if (!BindOne(statement, index, value)) {
            return false;
        }
        ++index;
    }
    return true;
}

template <typename Params>
Statement CompileAndBind(sqlite3* db, std::string_view sql, const Params& params) {
    Statement statement = Compile(db, sql);
    // A failed bind discards the compiled statement, so callers see the same null result as for a
    // compile failure.
    if (statement && !BindAll(statement.get(), params)) {
        statement.reset();
    }
    return statement;
}

template <typename Params>
bool StepOnce(sqlite3* db, std::string_view sql, const Params& params) {
    Statement statement = CompileAndBind(db, sql, params);
    // Only SQLITE_DONE counts as success. A statement that returns a row reports false, so this
    // suits statements that yield no rows.
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

// A braced list such as {} or {e, nullptr} cannot deduce the template, so this overload takes it.
// The list's const char* elements then bind through the null-aware BindOne.
bool StepOnce(sqlite3* db, std::string_view sql, std::initializer_list<const char*> params) {
    return StepOnce<std::initializer_list<const char*>>(db, sql, params);
}

ConfigRow ReadRow(sqlite3_stmt* statement) {
    ConfigRow row;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        // The byte count is read after the text call, so it matches the text form. Numbers arrive
        // as their decimal text.
        const int length = sqlite3_column_bytes(statement, i);
        // Columns are keyed by name: two columns with the same name keep the later value, and NULL
        // reads the same as empty text.
        row[name != nullptr ? name : ""] =
            text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
    }
    return row;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // From_chars does not skip blanks, so " 12", "12x", "" and values outside int all give
    // nothing.
    if (text.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The first column of the first row, or nothing.
std::optional<std::string> FirstValue(const std::vector<ConfigRow>& rows) {
    // Callers pass single-column aggregate queries, so the row's first entry is their only value.
    if (rows.empty() || rows.front().empty()) {
        return std::nullopt;
    }
    return rows.front().begin()->second;
}

// "1,800,000" becomes "1800000".
std::string WithoutCommas(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c != ',') {
            plain += c;
        }
    }
    return plain;
}

}  // namespace

ConfigStore& ConfigStore::Instance() {
    // The function-local static is built on first use, and C++ guarantees that happens once even
    // across threads.
    static ConfigStore instance;
    return instance;
}

ConfigStore::~ConfigStore() {
    Close();
}

bool ConfigStore::Open(const std::string& path) {
    try {
        // The exclusive lock keeps every statement out while the handle changes. Closing first
        // means a failed open leaves db null, and Compile then fails every statement.
        std::unique_lock lock(handleMutex);
        CloseLocked();
        try {
            return OpenLocked(path);
        } catch (...) {
            // An exception after db is set, for instance while writing defaults, must not leave a
            // half-prepared connection in place.
            CloseLocked();
            return false;
        }
    } catch (...) {
        return false;
    }
}

bool ConfigStore::OpenLocked(const std::string& path) {
    // An empty name would give a private temporary database and a NUL would cut the name short:
    // either way the configuration would not land in the file the user chose.
    if (path.empty() || path.find('\0') != std::string::npos || sqlite3_threadsafe() == 0) {
        return false;
    }
    sqlite3* raw = nullptr;
    // FULLMUTEX serializes every call on the connection, which lets threads share it under the
    // shared lock.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle must still be
        // closed.
        sqlite3_close_v2(raw);
        return false;
    }
    // Another program (a backup, a sqlite3 shell) may hold the file locked for a moment; without
    // a wait every statement would fail at once and the program would run on its defaults.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    char* error = nullptr;
    // sqlite3_exec runs every statement in the schema text, whereas Compile would take only the
    // first.
    if (sqlite3_exec(raw, kSchemaSql, nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        sqlite3_close_v2(raw);
        return false;
    }
    // IsEmptyLocked, CreateDefaults and QueryLocked all work through the member db, so it is set
    // before they run.
    db = raw;
    if (IsEmptyLocked()) {
        CreateDefaults();
    }
    const auto newest = FirstValue(QueryLocked("SELECT MAX(entry) FROM configuration", {}));
    // MAX over an empty table is NULL and reads as empty text, so currentEntry keeps its value. So
    // does a value that does not parse.
    if (newest && !newest->empty()) {
        if (const auto entry = ParseInt(*newest)) {
            currentEntry = *entry;
        }
    }
    return true;
}

void ConfigStore::Close() {
    try {
        std::unique_lock lock(handleMutex);
        // Exceptions are swallowed because the destructor calls this.
        CloseLocked();
    } catch (...) {
    }
}

void ConfigStore::CloseLocked() {
    if (db != nullptr) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

bool ConfigStore::Execute(const std::string& sql, const std::vector<std::string>& params) {
    try {
        // Shared locks let many threads run statements at once on the serialized connection. Only
        // Open, Close and InTransaction hold the lock exclusively.
        std::shared_lock lock(handleMutex);
        return ExecuteLocked(sql, params);
    } catch (...) {
        return false;
    }
}

bool ConfigStore::ExecuteLocked(const std::string& sql, const std::vector<std::string>& params) {
    return StepOnce(db, sql, params);
}

bool ConfigStore::ExecuteInTransaction(const std::vector<SqlStatement>& statements) {
    // This stops at the first statement that fails, and the whole batch rolls back. An empty list
    // commits nothing and returns true.
    return InTransaction([&](Transaction& transaction) {
        for (const SqlStatement& statement : statements) {
            if (!transaction.Execute(statement.sql, statement.params)) {
                return false;
            }
        }
        return true;
    });
}

std::vector<ConfigRow> ConfigStore::Query(const std::string& sql,
                                          const std::vector<std::string>& params) {
    try {
        std::shared_lock lock(handleMutex);
        return QueryLocked(sql, params);
    } catch (...) {
        return {};
    }
}

std::vector<ConfigRow> ConfigStore::QueryLocked(const std::string& sql,
                                                const std::vector<std::string>& params) {
    std::vector<ConfigRow> rows;
    Statement statement = CompileAndBind(db, sql, params);
    // A compile or bind failure returns no rows, which looks the same as a query that matched
    // nothing. TryQuery keeps the two apart.
    if (!statement) {
        return rows;
    }
    // An error partway through ends the loop, and the rows read so far are returned.
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        rows.push_back(ReadRow(statement.get()));
    }
    return rows;
}

std::optional<std::vector<ConfigRow>> ConfigStore::TryQuery(
    const std::string& sql, const std::vector<std::string>& params) {
    try {
        std::shared_lock lock(handleMutex);
        return TryQueryLocked(sql, params);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::vector<ConfigRow>> ConfigStore::TryQueryLocked(
    const std::string& sql, const std::vector<std::string>& params) {
    Statement statement = CompileAndBind(db, sql, params);
    if (!statement) {
        return std::nullopt;
    }
    std::vector<ConfigRow> rows;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.push_back(ReadRow(statement.get()));
    }
    // An error partway through yields nothing rather than a partial result.
    if (step != SQLITE_DONE) {
        return std::nullopt;
    }
    return rows;
}

bool ConfigStore::Transaction::Execute(const std::string& sql,
                                       const std::vector<std::string>& params) {
    // Transaction methods call the *Locked forms because InTransaction already holds handleMutex
    // exclusively. Calling the store's public methods from inside the work would try to lock
    // handleMutex again.
    return store_.ExecuteLocked(sql, params);
}

std::vector<ConfigRow> ConfigStore::Transaction::Query(const std::string& sql,
                                                       const std::vector<std::string>& params) {
    return store_.QueryLocked(sql, params);
}

bool ConfigStore::Transaction::SavePort(const std::string& portType,
                                        const std::map<std::string, std::string>& columns) {
    return store_.SavePortLocked(portType, columns);
}

bool ConfigStore::InTransaction(const std::function<bool(Transaction&)>& work) {
    try {
        // The connection is shared, so the exclusive lock keeps other threads' statements from
        // running inside this transaction.
        std::unique_lock lock(handleMutex);
        // IMMEDIATE takes the write lock at once, so a program holding the file fails the
        // transaction here rather than at its first insert.
        if (!StepOnce(db, "BEGIN IMMEDIATE", {})) {
            return false;
        }
        bool done = false;
        try {
            Transaction transaction(*this);
            // Work that returns false or throws leads to a rollback below.
            done = work(transaction);
        } catch (...) {
            done = false;
        }
        // A failed COMMIT also rolls back, so the connection does not stay inside a transaction
        // that later statements would join.
        if (done && StepOnce(db, "COMMIT", {})) {
            return true;
        }
        StepOnce(db, "ROLLBACK", {});
        return false;
    } catch (...) {
        return false;
    }
}

std::string ConfigStore::GetConfig(const std::string& column, const std::string& defaultValue) {
    try {
        // The column name is spliced into the statement text rather than bound, so callers pass a
        // fixed column name.
        const auto rows = Query("SELECT " + column + " FROM configuration WHERE entry = ?",
                                {std::to_string(currentEntry.load())});
        if (!rows.empty()) {
            const auto found = rows.front().find(column);
            // A missing entry, a failed query, and an empty or NULL value all return defaultValue.
            // For example, GetConfig("call_sign", "N0CALL") on an empty call_sign gives "N0CALL".
            if (found != rows.front().end() && !found->second.empty()) {
                return found->second;
            }
        }
        return defaultValue;
    } catch (...) {
        return defaultValue;
    }
}

bool ConfigStore::SetConfig(const std::string& column, const std::string& value) {
    try {
        // An entry that matches no row still completes the UPDATE, so this returns true without
        // changing anything.
        return Execute("UPDATE configuration SET " + column + " = ? WHERE entry = ?",
                       {value, std::to_string(currentEntry.load())});
    } catch (...) {
        return false;
    }
}

ConfigRow ConfigStore::GetPort(const std::string& portType) {
    // A failed query and a port with no row both come back as an empty row here.
    return TryGetPort(portType).value_or(ConfigRow());
}

std::optional<ConfigRow> ConfigStore::TryGetPort(const std::string& portType) {
    try {
        auto rows = TryQuery(kPortSql, {std::to_string(currentEntry.load()), portType});
        if (!rows) {
            return std::nullopt;
        }
        // No matching row gives an empty row, which is kept apart from the nullopt returned on
        // failure.
        return rows->empty() ? ConfigRow() : std::move(rows->front());
    } catch (...) {
        return std::nullopt;
    }
}

bool ConfigStore::SavePort(const std::string& portType,
                           const std::map<std::string, std::string>& columns) {
    try {
        std::shared_lock lock(handleMutex);
        return SavePortLocked(portType, columns);
    } catch (...) {
        return false;
    }
}

// The port row is updated and inserted only if nothing was updated. With columns {baud_rate: 9600,
// parity: None}, the update is "SET baud_rate = ?, parity = ? WHERE config_id = ? AND port_type =
// ?". Failing that, the insert is "(config_id, port_type, baud_rate, parity) VALUES (?, ?, ?, ?)".
// Both lists come from the same loop, so names and values stay aligned. Column names are spliced
// into the statement text.
bool ConfigStore::SavePortLocked(const std::string& portType,
                                 const std::map<std::string, std::string>& columns) {
    const std::string entry = std::to_string(currentEntry.load());
    std::string setList;
    std::string insertColumns;
    std::string insertPlaceholders;
    std::vector<std::string> updateParams;
    std::vector<std::string> insertParams{entry, portType};
    for (const auto& [column, value] : columns) {
        setList += (setList.empty() ? "" : ", ") + column + " = ?";
        insertColumns += ", " + column;
        insertPlaceholders += ", ?";
        updateParams.push_back(value);
        insertParams.push_back(value);
    }
    updateParams.push_back(entry);
    updateParams.push_back(portType);

    bool updated = false;
    // An empty columns map leaves setList empty; the UPDATE then fails to compile, and only the
    // insert with the entry and the port type runs.
    if (Statement update = CompileAndBind(
            db, "UPDATE ports SET " + setList + " WHERE config_id = ? AND port_type = ?",
            updateParams)) {
        // Another thread's statement could change sqlite3_changes between the step and the read.
        // The connection mutex keeps the two together.
        ConnectionLock connection(db);
        // An update that matches no row succeeds with zero changes, and that counts as not
        // updated, so the row is inserted.
        updated = sqlite3_step(update.get()) == SQLITE_DONE && sqlite3_changes(db) > 0;
    }
    if (updated) {
        return true;
    }
    return ExecuteLocked("INSERT INTO ports (config_id, port_type" + insertColumns +
                             ") VALUES (?, ?" + insertPlaceholders + ")",
                         insertParams);
}

bool ConfigStore::IsEmpty() {
    try {
        std::shared_lock lock(handleMutex);
        return IsEmptyLocked();
    } catch (...) {
        // When the state is unknown, this reports empty.
        return true;
    }
}

bool ConfigStore::IsEmptyLocked() {
    const auto count = FirstValue(QueryLocked("SELECT COUNT(*) FROM configuration", {}));
    // A failed count also reads as empty, so Open would go on to write the defaults.
    return !count || *count == "0";
}

int ConfigStore::GetMaxEntry() {
    try {
        const auto newest = FirstValue(Query("SELECT MAX(entry) FROM configuration"));
        if (!newest) {
            // An empty table gives NULL, which reads as empty text and fails to parse. That case
            // and a failed query both return 1.
            return 1;
        }
        return ParseInt(*newest).value_or(1);
    } catch (...) {
        return 1;
    }
}

bool ConfigStore::CreateDefaults() {
    // A failed insert is skipped; the rest still commits.
    StepOnce(db, "BEGIN TRANSACTION", {});
    StepOnce(db, "INSERT INTO configuration DEFAULT VALUES", {});
    int newEntry = 1;
    // The new configuration's rowid becomes config_id for the ports and config_no for the default
    // group.
    if (const auto rowid = FirstValue(QueryLocked("SELECT last_insert_rowid()", {}))) {
        newEntry = ParseInt(*rowid).value_or(1);
    }
    const std::string entry = std::to_string(newEntry);
    // e points into entry, which lives until the function returns, so the pointer stays valid for
    // every bind below.
    const char* const e = entry.c_str();

    for (const DefaultPort& port : kDefaultPorts) {
        StepOnce(db,
                 "INSERT INTO ports (config_id, port_type, baud_rate, data_bits, stop_bits, "
                 "signal_mode) VALUES (?, ?, ?, ?, ?, ?)",
                 {e, port.portType, port.baudRate, port.dataBits, port.stopBits, port.signalMode});
    }
    for (const DefaultLicenseClass& license : kDefaultLicenseClasses) {
        StepOnce(db, "INSERT INTO license_type (l_index, license) VALUES (?, ?)",
                 {license.index, license.name});
    }
    StepOnce(db, "UPDATE configuration SET license = ? WHERE entry = ?", {"0", e});
    for (const DefaultMode& mode : kDefaultModes) {
        StepOnce(db,
                 "INSERT INTO mode (number, mode_name, y_mode, show, mode_code, perm) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {mode.number, mode.modeName, mode.yMode, mode.show, mode.modeCode, mode.perm});
    }
    for (const DefaultBandEdge& edge : kDefaultBandEdges) {
        StepOnce(db,
                 "INSERT INTO band_edges (mode_number, mode_name, lower_limit, upper_limit) "
                 "VALUES (?, ?, ?, ?)",
                 {edge.modeNumber, edge.modeName, edge.lowerLimit, edge.upperLimit});
    }
    // The segments have no key to stop a second copy, so they go only into an empty table: a
    // database that lost its configuration rows keeps the band plan the user edited.
    if (FirstValue(QueryLocked("SELECT COUNT(*) FROM freq_list", {})) == "0") {
        for (const DefaultSegment& segment : kDefaultSegments) {
            // int_lower_limit holds the lower limit as a plain number, for example "1,800,000"
            // becomes 1800000.
            const std::string lowerHz = WithoutCommas(segment.lowerLimit);
            StepOnce(db,
                     "INSERT INTO freq_list (lower_limit, upper_limit, modes, band, "
                     "int_lower_limit, band_no, license) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {segment.lowerLimit, segment.upperLimit, segment.modes, segment.band,
                      lowerHz.c_str(), segment.bandNo, segment.license});
        }
    }
    // The default group row (group_no -1) for this configuration.
    StepOnce(db, "INSERT INTO externals (group_no, app, group_name, config_no) VALUES (?, ?, ?, ?)",
             {"-1", "Default", "Default", e});
    for (const MorseLength& morse : kMorseLengths) {
        // INSERT OR IGNORE keeps existing morse rows, so the table takes no duplicate characters
        // when defaults run again.
        StepOnce(db, "INSERT OR IGNORE INTO morse (character, units) VALUES (?, ?)",
                 {morse.character, morse.units});
    }
    if (!StepOnce(db, "COMMIT", {})) {
        // Never leave the connection inside a transaction that later statements would join.
        StepOnce(db, "ROLLBACK", {});
        return false;
    }
    return true;
}

}  // namespace core
