// The Mode Edges page's rows, cell values and saving, on a real database file.
#include <gtest/gtest.h>

#include "configdialog/mode_edges.h"
#include "tests/support/store_fixture.h"

namespace {

using namespace configdialog;
using ModeEdgeStore = testsupport::OpenStoreFixture;

// Flattens each row to "name|number|lower|upper" so that a whole table compares as one vector of
// strings.
std::vector<std::string> Shown(const std::vector<ModeEdgeValues>& edges) {
    std::vector<std::string> rows;
    for (const ModeEdgeValues& edge : edges) {
        rows.push_back(edge.modeName + "|" + edge.modeNumber + "|" + std::to_string(edge.lower) +
                       "|" + std::to_string(edge.upper));
    }
    return rows;
}

// The rows come in mode-name order, not mode-number order.
TEST_F(ModeEdgeStore, DefaultRowsByModeName) {
    EXPECT_EQ(Shown(ReadModeEdges()),
              (std::vector<std::string>{
                  "AM|5|3000|3000", "AM-N|D|2000|2000", "CW-L|7|500|0", "CW-U|3|0|500",
                  "DATA-FM|A|3000|3000", "DATA-FM-N|F|1500|1500", "DATA-L|8|3000|0",
                  "DATA-U|C|0|3000", "FM|4|12500|12500", "FM-N|B|6025|6025", "LSB|1|3000|0",
                  "PSK|E|1000|1000", "RTTY-L|6|0|3000", "RTTY-U|9|1000|1000", "USB|2|0|3000"}));
    // A limit that is no number (only written from outside) shows as 0.
    Sql("UPDATE band_edges SET lower_limit = 'wide', upper_limit = '99999999999' WHERE "
        "mode_number = '1'");
    // LSB is index 10 in name order. Both a text limit and one beyond the int range read as 0.
    EXPECT_EQ(Shown(ReadModeEdges())[10], "LSB|1|0|0");
}

// Group commas are skipped. Anything above 2,147,483,647 gives no value, text that is not a number
// counts as 0, and a minus sign is kept.
TEST(ModeEdgeCells, TextsCountAsTheirNumberOrZeroAndTooLargeIsNone) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"", 0},
        {"3000", 3000},
        {"12,500", 12500},
        {"2,147,483,647", 2147483647},
        {"2,147,483,648", std::nullopt},
        {"99,999,999,999,999,999,999", std::nullopt},
        {"-5", -5},  // a stored value the entry never makes
        {"abc", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeCellValue(c.text), c.value) << c.text;
    }
}

// DATA-U is index 7 and FM index 8 in name order.
TEST_F(ModeEdgeStore, SavingWritesTheGivenRowsAllOrNone) {
    ASSERT_TRUE(SaveModeEdges({{"4", "FM", 10000, 11000}, {"C", "DATA-U", 0, 2800}}));
    EXPECT_EQ(Shown(ReadModeEdges())[7], "DATA-U|C|0|2800");
    EXPECT_EQ(Shown(ReadModeEdges())[8], "FM|4|10000|11000");
    // The limits are stored with integer type, not as text.
    EXPECT_EQ(Scalar("SELECT typeof(lower_limit) FROM band_edges WHERE mode_number = '4'"),
              "integer");

    // Only updates for mode C are aborted, yet FM keeps its earlier values too. An empty list of
    // rows saves successfully.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON band_edges WHEN NEW.mode_number = 'C' BEGIN "
        "SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(SaveModeEdges({{"4", "FM", 1, 1}, {"C", "DATA-U", 1, 1}}));
    EXPECT_EQ(Shown(ReadModeEdges())[8], "FM|4|10000|11000");
    EXPECT_TRUE(SaveModeEdges({}));
}

}  // namespace
