/*
 * Reads and writes licence classes and band segments in the database of core::ConfigStore, handing
 * texts to the page as stored and turning numbers through core::ParseIntOrZero. Segments are keyed
 * by entry_no and belong to one licence class by its l_index; the list of one class is ordered by
 * int_lower_limit, which every insert and update sets from the same lower-limit text as
 * lower_limit.
 */
#include "configdialog/band_segment_store.h"

#include "configdialog/store_rows.h"
#include "core/config_store.h"
#include "core/radio_state.h"

namespace configdialog {

namespace {

core::ConfigStore& Store() {
    return core::ConfigStore::Instance();
}

}  // namespace

std::vector<LicenseClass> ReadLicenseClasses() {
    std::vector<LicenseClass> classes;
    for (const core::ConfigRow& row :
         Store().Query("SELECT l_index AS li, license AS ln FROM license_type ORDER BY l_index")) {
        classes.push_back({core::ParseIntOrZero(ColumnText(row, "li")), ColumnText(row, "ln")});
    }
    return classes;
}

// The configured class from the "license" setting, with "0" when none is stored.
int StoredLicenseIndex() {
    return core::ParseIntOrZero(Store().GetConfig("license", "0"));
}

std::vector<SegmentListRow> ListBandSegments(int license) {
    std::vector<SegmentListRow> segments;
    for (const core::ConfigRow& row :
         Store().Query("SELECT entry_no AS eno, lower_limit AS ll, upper_limit AS ul FROM "
                       "freq_list WHERE license=? ORDER BY int_lower_limit",
                       {std::to_string(license)})) {
        segments.push_back({core::ParseIntOrZero(ColumnText(row, "eno")), ColumnText(row, "ll"),
                            ColumnText(row, "ul")});
    }
    return segments;
}

// Empty when no row has that entry_no, for instance after it was deleted.
std::optional<SegmentTexts> ReadBandSegment(int entryNo) {
    const auto rows = Store().Query(
        "SELECT lower_limit AS ll, upper_limit AS ul, modes AS md FROM freq_list WHERE entry_no=?",
        {std::to_string(entryNo)});
    if (rows.empty()) {
        return std::nullopt;
    }
    const core::ConfigRow& row = rows.front();
    return SegmentTexts{ColumnText(row, "ll"), ColumnText(row, "ul"), ColumnText(row, "md")};
}

// New rows get band '0'; entry_no is not set here, so the database supplies it.
bool InsertBandSegment(const SegmentTexts& segment, int license) {
    return Store().Execute(
        "INSERT INTO freq_list (lower_limit,upper_limit,modes,band,int_lower_limit,license) "
        "VALUES (?,?,?,'0',?,?)",
        {segment.lower, segment.upper, segment.modes, segment.lower, std::to_string(license)});
}

bool UpdateBandSegment(int entryNo, const SegmentTexts& segment) {
    return Store().Execute(
        "UPDATE freq_list SET lower_limit=?,upper_limit=?,modes=?,int_lower_limit=? WHERE "
        "entry_no=?",
        {segment.lower, segment.upper, segment.modes, segment.lower, std::to_string(entryNo)});
}

bool DeleteBandSegment(int entryNo) {
    return Store().Execute("DELETE FROM freq_list WHERE entry_no=?", {std::to_string(entryNo)});
}

}  // namespace configdialog
