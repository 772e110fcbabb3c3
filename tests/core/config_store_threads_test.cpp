// The one connection shared by the UI thread and workers, and Close racing with their calls.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/store_fixture.h"

namespace core_tests {
namespace {

using store = testsupport::StoreFixture;

TEST_F(store, StatementsFromSeveralThreadsAtOnce) {
    ASSERT_TRUE(Store().Open(dbPath));
    constexpr int kThreads = 4;
    constexpr int kRounds = 150;
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &failures] {
            auto& db = core::ConfigStore::Instance();
            const std::string group = std::to_string(t);
            const std::string portType = "extra" + group;
            for (int i = 0; i < kRounds; ++i) {
                const std::string number = std::to_string(i);
                if (!db.Execute("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) "
                                "VALUES (?, ?, ?)",
                                {group, number, "EX" + number})) {
                    ++failures;
                }
                // The first save inserts the row, every later one must find it and update it.
                if (!db.SavePort(portType, {{"port_name", "COM" + number}})) {
                    ++failures;
                }
                const auto rows = db.Query(
                    "SELECT COUNT(*) AS n FROM ext_cmd_list WHERE ext_number = ?", {group});
                if (rows.size() != 1 || rows.front().at("n") != std::to_string(i + 1)) {
                    ++failures;
                }
                if (db.GetConfig("radio_com_host", "") != "localhost") {
                    ++failures;
                }
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Count("ext_cmd_list"), std::to_string(kThreads * kRounds));
    EXPECT_EQ(Count("ports WHERE port_type LIKE 'extra%'"), std::to_string(kThreads));
    EXPECT_EQ(Count("ports WHERE port_name = 'COM" + std::to_string(kRounds - 1) + "'"),
              std::to_string(kThreads));
    EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
}

// SavePort decides between update and insert from the change count the connection keeps; other
// threads' statements on the same connection must not change that count under it.
TEST_F(store, SavePortDecidesOnItsOwnChangeCount) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("PRAGMA synchronous = OFF"));  // speed only
    constexpr int kSavers = 3;
    constexpr int kRounds = 300;
    std::atomic<bool> saving{true};
    std::atomic<int> failures{0};
    // Statements that change nothing leave a change count of 0 behind them.
    std::thread noise([&saving] {
        auto& db = core::ConfigStore::Instance();
        while (saving) {
            db.Execute("UPDATE ports SET port_name = ? WHERE port_type = ?", {"x", "nothing"});
        }
    });
    std::vector<std::thread> savers;
    for (int t = 0; t < kSavers; ++t) {
        savers.emplace_back([t, &failures] {
            auto& db = core::ConfigStore::Instance();
            const std::string portType = t == 0 ? "cat" : t == 1 ? "winkey" : "fsk";
            for (int i = 0; i < kRounds; ++i) {
                if (!db.SavePort(portType, {{"port_name", "COM" + std::to_string(i)}})) {
                    ++failures;
                }
            }
        });
    }
    for (auto& saver : savers) {
        saver.join();
    }
    saving = false;
    noise.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Count("ports"), "5");
    EXPECT_EQ(Count("ports WHERE port_name = 'COM" + std::to_string(kRounds - 1) + "'"), "3");
}

// A set of rows rewritten in one transaction while a worker reads it (as the app-group runner
// reads a group's radio commands): the worker sees the old set or the new one, never a part.
TEST_F(store, ReadersNeverSeeHalfATransaction) {
    ASSERT_TRUE(Store().Open(dbPath));
    ASSERT_TRUE(Store().Execute("PRAGMA synchronous = OFF"));  // speed only
    constexpr int kRows = 20;
    constexpr int kRewrites = 200;
    std::atomic<bool> writing{true};
    std::atomic<int> partial{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        auto& db = core::ConfigStore::Instance();
        do {
            const auto rows = db.Query(
                "SELECT COUNT(*) AS n, MIN(radio_cmd) AS lo, MAX(radio_cmd) AS hi FROM "
                "ext_cmd_list WHERE ext_number = 4");
            ++reads;
            if (rows.size() != 1) {
                ++partial;
                continue;
            }
            const auto& row = rows.front();
            // Every rewrite stores one value in all its rows.
            if ((row.at("n") != "0" && row.at("n") != std::to_string(kRows)) ||
                row.at("lo") != row.at("hi")) {
                ++partial;
            }
        } while (writing);
    });
    int failures = 0;
    for (int i = 0; i < kRewrites; ++i) {
        std::vector<core::SqlStatement> statements{
            {"DELETE FROM ext_cmd_list WHERE ext_number = ?", {"4"}}};
        for (int n = 0; n < kRows; ++n) {
            statements.push_back(
                {"INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?, ?, ?)",
                 {"4", std::to_string(n), "EX" + std::to_string(i)}});
        }
        failures += Store().ExecuteInTransaction(statements) ? 0 : 1;
    }
    writing = false;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(partial, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(Count("ext_cmd_list"), std::to_string(kRows));
}

// Each call either runs on an open connection and gives its real answer, or finds none and gives
// its failure value; nothing in between, and no crash.
TEST_F(store, CloseAndReopenWhileWorkersCall) {
    ASSERT_TRUE(Store().Open(dbPath));
    constexpr int kThreads = 3;
    constexpr int kRounds = 400;
    std::atomic<int> running{kThreads};
    std::atomic<int> wrong{0};
    std::atomic<int> succeeded{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &running, &wrong, &succeeded, &failed] {
            auto& db = core::ConfigStore::Instance();
            const auto tally = [&](bool ok) { ++(ok ? succeeded : failed); };
            for (int i = 0; i < kRounds; ++i) {
                const auto rows = db.Query("SELECT COUNT(*) AS n FROM mode");
                if (!rows.empty() && (rows.size() != 1 || rows.front().at("n") != "18")) {
                    ++wrong;
                }
                tally(!rows.empty());

                const std::string host = db.GetConfig("radio_com_host", "none");
                if (host != "localhost" && host != "none") {
                    ++wrong;
                }
                tally(host == "localhost");

                tally(db.Execute("INSERT INTO ext_cmd_list (ext_number, radio_cmd) VALUES (?, ?)",
                                 {std::to_string(t), "EX"}));
                tally(db.SavePort("cat", {{"port_name", "COM" + std::to_string(t)}}));

                const auto port = db.GetPort("cat");
                if (!port.empty() && port.at("port_name").rfind("COM", 0) != 0 &&
                    port.at("port_name") != "NONE") {
                    ++wrong;
                }
            }
            --running;
        });
    }
    int cycles = 0;
    bool reopened = true;
    while (running > 0) {
        Store().Close();
        reopened = reopened && Store().Open(dbPath);
        ++cycles;
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_TRUE(reopened);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(succeeded + failed, kThreads * kRounds * 4);

    // The file came through whole: one configuration, its defaults written once.
    ASSERT_TRUE(Store().Open(dbPath));
    EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Count("configuration"), "1");
    EXPECT_EQ(Count("mode"), "18");
    EXPECT_EQ(Count("freq_list"), "61");
    EXPECT_EQ(Count("ports WHERE port_type = 'cat'"), "1");
    RecordProperty("close_cycles", cycles);
}

}  // namespace
}  // namespace core_tests
