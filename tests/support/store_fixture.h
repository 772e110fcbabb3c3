#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "tests/support/scratch_folder.h"

namespace testsupport {

// Another program holding the database file locked for as long as this lives, as a sqlite3 shell
// inside a transaction does: the store's statements fail once their wait for the lock ends. A
// reading program lets the store read and begin a write, but not commit one.
class HeldLock {
public:
    enum class Kind { Exclusive, Reading };
    explicit HeldLock(const std::string& path, Kind kind = Kind::Exclusive) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        const char* begin = kind == Kind::Exclusive ? "BEGIN EXCLUSIVE"
                                                    : "BEGIN; SELECT COUNT(*) FROM sqlite_master";
        EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldLock() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Counts the waits of SQLite's busy handler for a locked file without sleeping them: while this
// lives, every connection opened goes through a copy of the default file system layer whose
// sleeps only add up what they were asked. A wait is made of several sleeps that add up to the
// connection's busy time-out, so the sum tells how many waits there were. Open the store after
// this, and close it before this goes.
class BusyWaitMeter {
public:
    BusyWaitMeter() {
        const sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        EXPECT_NE(real, nullptr);
        if (real == nullptr) {
            return;
        }
        // Everything else is the real layer's, its own data included.
        shim_.vfs = *real;
        shim_.vfs.zName = "halyard-busy-wait-meter";
        shim_.vfs.xSleep = &Sleep;
        EXPECT_EQ(sqlite3_vfs_register(&shim_.vfs, 1), SQLITE_OK);
        registered_ = true;
    }
    ~BusyWaitMeter() {
        if (registered_) {
            sqlite3_vfs_unregister(&shim_.vfs);
        }
    }
    BusyWaitMeter(const BusyWaitMeter&) = delete;
    BusyWaitMeter& operator=(const BusyWaitMeter&) = delete;

    long long AskedMicroseconds() const { return shim_.asked; }
    void Reset() { shim_.asked = 0; }

private:
    // The layer first, so that the pointer SQLite hands to Sleep is the whole.
    struct Shim {
        sqlite3_vfs vfs;
        std::atomic<long long> asked{0};
    };
    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        reinterpret_cast<Shim*>(vfs)->asked += microseconds;
        return microseconds;
    }

    Shim shim_{};
    bool registered_ = false;
};

// Every test starts with the process-wide store closed and a database path in a fresh folder,
// and ends with the store closed again.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Store().Close();
        Store().currentEntry = 1;
        dbPath = folder.File("halyard.sqlite");
    }
    void TearDown() override { Store().Close(); }

    static core::ConfigStore& Store() { return core::ConfigStore::Instance(); }

    // Runs a statement that must succeed.
    static void Sql(const std::string& sql, const std::vector<std::string>& params = {}) {
        ASSERT_TRUE(Store().Execute(sql, params)) << sql;
    }

    // The first column of the first row, or "<none>" when the query gave no row.
    static std::string Scalar(const std::string& sql, const std::vector<std::string>& params = {}) {
        const auto rows = Store().Query(sql, params);
        if (rows.empty() || rows.front().empty()) {
            return "<none>";
        }
        return rows.front().begin()->second;
    }

    // Runs a statement that must succeed on a connection of its own to the database file, as
    // another program writes it (one on Windows, say, whose texts are in its code page): the
    // values are bound as text exactly as given, whatever their bytes.
    void SqlFromAnotherProgram(const std::string& sql,
                               const std::vector<std::string>& params = {}) const {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(dbPath.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
        ASSERT_EQ(opened, SQLITE_OK) << dbPath;
        sqlite3_busy_timeout(db.get(), 10000);
        sqlite3_stmt* rawStatement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &rawStatement, nullptr), SQLITE_OK)
            << sql;
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement,
                                                                              sqlite3_finalize);
        for (std::size_t i = 0; i < params.size(); ++i) {
            ASSERT_EQ(sqlite3_bind_text(statement.get(), static_cast<int>(i + 1), params[i].data(),
                                        static_cast<int>(params[i].size()), SQLITE_TRANSIENT),
                      SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_step(statement.get()), SQLITE_DONE) << sql;
    }

    // The store's connection refuses every write from now on, as on a read-only database file
    // (file modes would not do: the tests run as root, which they do not stop).
    static void MakeStoreReadOnly() { Sql("PRAGMA query_only = 1"); }

    // From now on `table` takes `allowed` rows of `event` (INSERT, UPDATE or DELETE), counted
    // over all statements, and refuses every one after them, as a database refuses a write part
    // way (a full disk, a constraint). The count is a table of its own, which a rolled back
    // write takes back too.
    static void RefuseRowsAfter(const std::string& table, const std::string& event, int allowed) {
        Sql("CREATE TABLE refusal_count (rows INTEGER)");
        Sql("INSERT INTO refusal_count VALUES (0)");
        Sql("CREATE TRIGGER refuse_later_rows BEFORE " + event + " ON " + table +
            " BEGIN SELECT RAISE(ABORT, 'refused') WHERE (SELECT rows FROM refusal_count) >= " +
            std::to_string(allowed) + "; UPDATE refusal_count SET rows = rows + 1; END");
    }
    static void StopRefusing() {
        Sql("DROP TRIGGER refuse_later_rows");
        Sql("DROP TABLE refusal_count");
    }

    // Every table of the database file with each row's values in storage order, each value with
    // its type and its bytes, as another program reads them.
    using Content = std::map<std::string, std::vector<std::string>>;
    Content DatabaseContent() const {
        Content tables;
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(dbPath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
        EXPECT_EQ(opened, SQLITE_OK) << dbPath;
        if (opened != SQLITE_OK) {
            return tables;
        }
        sqlite3_busy_timeout(db.get(), 10000);
        const auto each = [&](const std::string& sql, const auto& row) {
            sqlite3_stmt* rawStatement = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &rawStatement, nullptr),
                      SQLITE_OK)
                << sql;
            const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement,
                                                                                  sqlite3_finalize);
            int step = SQLITE_ERROR;
            while (statement && (step = sqlite3_step(statement.get())) == SQLITE_ROW) {
                row(statement.get());
            }
            EXPECT_EQ(step, SQLITE_DONE) << sql;
        };
        std::vector<std::string> names;
        each("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
             [&](sqlite3_stmt* statement) {
                 names.emplace_back(
                     reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
             });
        for (const std::string& name : names) {
            std::vector<std::string>& rows = tables[name];
            each("SELECT * FROM \"" + name + "\" ORDER BY rowid", [&](sqlite3_stmt* statement) {
                std::string line;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    static constexpr const char* kTypes[] = {"?", "i:", "r:", "t:", "b:", "null"};
                    const int type = sqlite3_column_type(statement, c);
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    line +=
                        std::string(c == 0 ? "" : "|") + kTypes[type >= 1 && type <= 5 ? type : 0];
                    if (bytes != nullptr) {
                        line.append(bytes,
                                    static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
                    }
                }
                rows.push_back(line);
            });
        }
        return tables;
    }

    // Each table whose rows are not byte for byte what they were, with its rows then and now.
    std::vector<std::string> ChangesSince(const Content& before) const {
        const Content now = DatabaseContent();
        const auto rowsOf = [](const Content& content, const std::string& table) {
            std::string joined = "{";
            if (const auto found = content.find(table); found != content.end()) {
                for (const std::string& row : found->second) {
                    joined += (joined.size() > 1 ? "; " : "") + row;
                }
            }
            return joined + "}";
        };
        std::vector<std::string> changes;
        Content all = before;
        all.insert(now.begin(), now.end());
        for (const auto& [table, ignored] : all) {
            const std::string then = rowsOf(before, table);
            const std::string later = rowsOf(now, table);
            if (then != later || before.count(table) != now.count(table)) {
                changes.push_back(table + ": " + then + " became " + later);
            }
        }
        return changes;
    }

    static std::string Count(const std::string& table) {
        return Scalar("SELECT COUNT(*) FROM " + table);
    }

    // Each row's values in the order of `columns`, joined with "|".
    static std::vector<std::string> Rows(const std::string& sql,
                                         const std::vector<std::string>& columns,
                                         const std::vector<std::string>& params = {}) {
        std::vector<std::string> lines;
        for (const auto& row : Store().Query(sql, params)) {
            std::string line;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const auto found = row.find(columns[i]);
                line += (i == 0 ? "" : "|");
                line += found == row.end() ? "<missing>" : found->second;
            }
            lines.push_back(line);
        }
        return lines;
    }

    ScratchFolder folder{"halyard-store-"};
    std::string dbPath;
};

// The store open on a fresh database that the user settings name, without a remote host.
class OpenStoreFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(Store().Open(dbPath));
        core::UserSettings::Instance().database_path = dbPath;
        core::UserSettings::Instance().remote_host.clear();
    }
};

}  // namespace testsupport
