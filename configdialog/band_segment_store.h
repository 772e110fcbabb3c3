#pragma once

#include <optional>
#include <string>
#include <vector>

// The Band Definitions page's statements: the licence classes and the `freq_list` segments.
// Every value is a bound parameter.
namespace configdialog {

struct LicenseClass {
    int index = 0;  // `l_index`; 0 when it is no number
    std::string name;
};

// Every class by index.
std::vector<LicenseClass> ReadLicenseClasses();
// The configuration's `license`; 0 when it is no number.
int StoredLicenseIndex();

// A segment as the list shows it: its limits exactly as stored.
struct SegmentListRow {
    int entryNo = 0;  // 0 when it is no number
    std::string lower;
    std::string upper;
};
// The segments of one class by their numeric lower limit.
std::vector<SegmentListRow> ListBandSegments(int license);

struct SegmentTexts {
    std::string lower;
    std::string upper;
    std::string modes;
};
// Nothing when the segment is not there (any more).
std::optional<SegmentTexts> ReadBandSegment(int entryNo);

// The limits are plain digit texts; the lower one also orders the list. A new segment gets
// band '0' and no band number.
bool InsertBandSegment(const SegmentTexts& segment, int license);
// The segment keeps its licence class.
bool UpdateBandSegment(int entryNo, const SegmentTexts& segment);
bool DeleteBandSegment(int entryNo);

}  // namespace configdialog
