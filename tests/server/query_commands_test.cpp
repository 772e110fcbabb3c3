#include "server/query_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace capstan {
namespace {

TEST(QueryCommands, TableHoldsDistinctQueries) {
    const std::set<std::string_view> distinct(kQueryCommands.begin(), kQueryCommands.end());
    EXPECT_EQ(distinct.size(), kQueryCommands.size());
    for (std::string_view command : kQueryCommands) {
        EXPECT_TRUE(IsQueryCommand(command)) << command;
    }
}

TEST(QueryCommands, Classification) {
    struct Case {
        std::string command;
        bool query;
    };
    const Case cases[] = {
        // Table entries and parameterised queries.
        {"FA", true},
        {"MD0", true},
        {"RM5", true},
        {"EX030201", true},
        {"CO02", true},
        {"CO13", true},
        {"CF000", true},
        {"CF101", true},
        {"EM15", true},
        {"KM5", true},
        {"MR099", true},
        {"MT000", true},
        {"RI5", true},
        {"SS08", true},
        // Set commands: a value after the command, or outside the pattern's ranges.
        {"FA014074000", false},
        {"MD02", false},
        {"EX0302012", false},
        {"CO020001", false},
        {"CO04", false},
        {"CF020", false},
        {"EM16", false},
        {"KM6", false},
        {"KM0", false},
        {"MR1", false},
        {"RI6", false},
        {"SS09", false},
        {"EX03020", false},
        // Compared whole, with case, without trimming.
        {"fa", false},
        {"FA ", false},
        {" FA", false},
        {"", false},
        {"AG", false},
        {"XCO02", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsQueryCommand(c.command), c.query) << '"' << c.command << '"';
    }
}

TEST(QueryCommands, ConcurrentFirstUse) {
    // Run first in its own process by CTest, so this is the first use of the statics.
    std::vector<std::thread> threads;
    std::vector<int> results(16, 0);
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            results[i] = IsQueryCommand("EX010101") && !IsQueryCommand("FA1") ? 1 : 0;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int result : results) {
        EXPECT_EQ(result, 1);
    }
}

}  // namespace
}  // namespace capstan
