#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_row.h"

// The licence class's band plan and the rule that judges a transmit frequency against it.
namespace mainwindow {

// One allowed segment: limits in Hz and the one-character mode codes it allows ("73C6E").
struct BandSegment {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
    std::string modes;
};

// How far a mode's signal reaches below and above the dial frequency, in Hz.
struct ModeEdges {
    std::int64_t lowerGuard = 0;
    std::int64_t upperGuard = 0;
};

using ModeEdgeMap = std::map<char, ModeEdges>;

// The plan of the configured licence class, replaced as a whole by each load.
struct BandPlan {
    std::vector<BandSegment> segments;
    ModeEdgeMap edges;
};

inline constexpr std::string_view kModeEdgesSql =
    "SELECT mode_number AS mn, lower_limit AS ll, upper_limit AS ul FROM band_edges";
inline constexpr std::string_view kBandSegmentsSql =
    "SELECT lower_limit AS ll, upper_limit AS ul, modes AS md FROM freq_list WHERE license=?";
inline constexpr std::string_view kDefaultLicenceClass = "1";

// A comma-grouped number ("14,150,000"); 0 when it holds no number or is out of range.
std::int64_t ParseCommaInteger(std::string_view text);

// Rows of kModeEdgesSql: keyed by the first character of the mode number, a later row
// replacing an earlier one; rows without a mode number are skipped.
ModeEdgeMap ModeEdgesFromRows(const std::vector<core::TextRow>& rows);

// Rows of kBandSegmentsSql in their order; a row whose limits are not ascending is dropped, so
// a damaged row can only take permission away.
std::vector<BandSegment> BandSegmentsFromRows(const std::vector<core::TextRow>& rows);

// True when the signal at `hz` in `mode` does not lie strictly inside one segment that lists
// the mode. Nothing known (hz <= 0, mode 0) or no segments at all counts as in privilege.
bool IsOutOfPrivilege(std::int64_t hz, char mode, const std::vector<BandSegment>& segments,
                      const ModeEdgeMap& edges);

}  // namespace mainwindow
