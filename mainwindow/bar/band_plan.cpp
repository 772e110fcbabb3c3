/*
 * Turns configuration rows into a band plan of mode guards and allowed segments, and judges a
 * transmit frequency against that plan. To count as in privilege, the signal, widened by its
 * mode's guards, must fit strictly inside some segment that lists the mode.
 */
#include "mainwindow/bar/band_plan.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace mainwindow {
namespace {

// A missing column gives the fallback; a present but empty one stays empty, which
// ParseCommaInteger reads as 0.
std::string ValueOr(const core::TextRow& row, const char* column, const char* fallback) {
    auto it = row.find(column);
    return it == row.end() ? std::string(fallback) : it->second;
}

// a + b, held at the 64-bit limits instead of overflowing: a guard typed into the database
// can be any number.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // On overflow, the sign of b says which limit was passed: a value near the maximum plus a
    // positive guard gives the maximum.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

}  // namespace

std::int64_t ParseCommaInteger(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    // Commas are dropped wherever they stand, so "14,150,000" becomes "14150000"; strtoll then
    // stops at the first non-digit, so "14.5" gives 14.
    for (char c : text) {
        if (c != ',') {
            digits.push_back(c);
        }
    }
    const char* start = digits.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE) {
        return 0;
    }
    return value;
}

ModeEdgeMap ModeEdgesFromRows(const std::vector<core::TextRow>& rows) {
    ModeEdgeMap edges;
    for (const core::TextRow& row : rows) {
        auto mode = row.find("mn");
        if (mode == row.end() || mode->second.empty()) {
            continue;
        }
        // A mode number "12" is keyed as '1'.
        edges[mode->second.front()] = ModeEdges{ParseCommaInteger(ValueOr(row, "ll", "0")),
                                                ParseCommaInteger(ValueOr(row, "ul", "0"))};
    }
    return edges;
}

std::vector<BandSegment> BandSegmentsFromRows(const std::vector<core::TextRow>& rows) {
    std::vector<BandSegment> segments;
    for (const core::TextRow& row : rows) {
        BandSegment segment{ParseCommaInteger(ValueOr(row, "ll", "0")),
                            ParseCommaInteger(ValueOr(row, "ul", "0")), ValueOr(row, "md", "")};
        if (segment.lower < segment.upper) {
            segments.push_back(std::move(segment));
        }
    }
    return segments;
}

bool IsOutOfPrivilege(std::int64_t hz, char mode, const std::vector<BandSegment>& segments,
                      const ModeEdgeMap& edges) {
    if (hz <= 0 || mode == 0 || segments.empty()) {
        return false;
    }
    // A mode with no edges row keeps zero guards.
    ModeEdges guards;
    if (auto it = edges.find(mode); it != edges.end()) {
        guards = it->second;
    }
    for (const BandSegment& segment : segments) {
        if (segment.modes.find(mode) == std::string::npos) {
            continue;
        }
        // Example: for a segment from 14,000,000 to 14,150,000 with an upper guard of 3,000,
        // 14,146,000 fits but 14,147,000 does not, as both bounds are strict.
        if (SaturatingAdd(segment.lower, guards.lowerGuard) < hz &&
            hz < SaturatingSub(segment.upper, guards.upperGuard)) {
            return false;
        }
    }
    return true;
}

}  // namespace mainwindow
