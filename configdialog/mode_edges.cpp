/*
 * Reads and writes the band_edges table for the Mode Edges page and parses its cells. Reading
 * lists every row by mode name, and saving issues one UPDATE per changed row, keyed on
 * mode_number.
 */
#include "configdialog/mode_edges.h"

#include <charconv>
#include <system_error>

#include "configdialog/store_rows.h"
#include "core/config_store.h"
#include "core/radio_state.h"

namespace configdialog {

std::vector<ModeEdgeValues> ReadModeEdges() {
    std::vector<ModeEdgeValues> edges;
    for (const core::ConfigRow& row : core::ConfigStore::Instance().Query(
             "SELECT mode_name, lower_limit, upper_limit, mode_number FROM band_edges ORDER BY "
             "mode_name")) {
        // Fields go in the struct's order: mode number, name, lower limit, upper limit.
        edges.push_back({ColumnText(row, "mode_number"), ColumnText(row, "mode_name"),
                         core::ParseIntOrZero(ColumnText(row, "lower_limit")),
                         core::ParseIntOrZero(ColumnText(row, "upper_limit"))});
    }
    return edges;
}

std::optional<int> EdgeCellValue(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c != ',') {
            plain += c;
        }
    }
    int value = 0;
    // from_chars reads the longest leading number and ignores what follows, so "250 Hz" gives 250
    // and "-5" gives -5. The cell "1,500" becomes "1500" here and gives 1500.
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // For example, "3,000,000,000" is out of range and yields nothing rather than 0.
    if (error == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    // Any other failure, such as an empty cell or text starting with a letter or a space, gives 0.
    return error == std::errc() ? value : 0;
}

bool SaveModeEdges(const std::vector<ModeEdgeValues>& changed) {
    std::vector<core::SqlStatement> statements;
    for (const ModeEdgeValues& edge : changed) {
        statements.push_back(
            {"UPDATE band_edges SET lower_limit=?,upper_limit=? WHERE mode_number=?",
             {std::to_string(edge.lower), std::to_string(edge.upper), edge.modeNumber}});
    }
    return core::ConfigStore::Instance().ExecuteInTransaction(statements);
}

}  // namespace configdialog
