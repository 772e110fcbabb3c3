#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "tests/support/scratch_folder.h"

namespace testsupport {

// Another program holding the database file locked for as long as this lives, as a sqlite3 shell
// inside a transaction does: the store's statements fail once their wait for the lock ends.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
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
