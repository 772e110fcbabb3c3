// The pages' statements against a real database file with the default rows.
#include <gtest/gtest.h>

#include "configdialog/band_segment_store.h"
#include "configdialog/radio_config_store.h"
#include "tests/support/store_fixture.h"

namespace {

using namespace configdialog;

using RadioConfigStore = testsupport::OpenStoreFixture;

// With the cw row deleted, grid row 2 comes back as six empty strings, while the rows of the other
// port types still read as stored.
TEST_F(RadioConfigStore, ReadsTheDefaultPortsAndEmptyTextForAMissingRow) {
    Sql("DELETE FROM ports WHERE port_type = 'cw'");
    const PortGrid ports = ReadRadioPorts();
    EXPECT_EQ(ports[0], (std::array<std::string, 6>{"NONE", "38400", "None", "1", "8", "None"}));
    EXPECT_EQ(ports[1], (std::array<std::string, 6>{"NONE", "", "None", "1", "8", "DTR"}));
    EXPECT_EQ(ports[2], (std::array<std::string, 6>{}));
    EXPECT_EQ(ports[4], (std::array<std::string, 6>{"NONE", "45", "None", "1.5", "5", "None"}));
}

// The winkey row is deleted first, so the save has to insert it again; the count of 5 shows that
// every type is written back once and none is duplicated. Row 3 mixes empty cells with values to
// show that empty texts survive the round trip.
TEST_F(RadioConfigStore, SavingWritesEveryTypeAndRecreatesAMissingRow) {
    Sql("DELETE FROM ports WHERE port_type = 'winkey'");
    PortGrid ports = ReadRadioPorts();
    ports[0] = {"/dev/ttyUSB0", "9600", "Even", "2", "7", "RTS"};
    ports[3] = {"NONE", "", "", "", "", "None"};
    EXPECT_TRUE(SaveRadioPorts(ports));
    EXPECT_EQ(ReadRadioPorts(), ports);
    EXPECT_EQ(Count("ports"), "5");
    // Only the configuration in use.
    Sql("INSERT INTO configuration DEFAULT VALUES");
    // The inserted configuration has no port rows, so pointing currentEntry at it makes every cell
    // read as empty: reads follow the configuration in use, not the first row.
    Store().currentEntry = 2;
    EXPECT_EQ(ReadRadioPorts()[0], (std::array<std::string, 6>{}));
}

TEST_F(RadioConfigStore, SettingsDefaultsAndTheCallSign) {
    // A NULL tune_power reads as the default "10". The tuner value 7 comes back as the text "7",
    // unchanged; mapping it to an item is left to the choice rules.
    Sql("UPDATE configuration SET tune_power = NULL, use_internal_tuner = 7");
    const RadioSettingsTexts defaults = ReadRadioSettings();
    EXPECT_EQ(defaults.optionalFilter, "0");
    EXPECT_EQ(defaults.tunerType, "7");
    EXPECT_EQ(defaults.tunePower, "10");
    EXPECT_EQ(defaults.contourCenter, "1500");
    EXPECT_EQ(defaults.callSign, "");
    // The leading blank is stored and read back as given.
    EXPECT_TRUE(SaveCallSign(" W1AW"));
    EXPECT_EQ(ReadRadioSettings().callSign, " W1AW");
}

using BandSegmentStore = testsupport::OpenStoreFixture;

// There are four classes in index order. A stored license of 2 reads back as 2, while a text and
// an overlong number both fall back to index 0.
TEST_F(BandSegmentStore, LicenceClassesAndTheStoredClass) {
    const std::vector<LicenseClass> classes = ReadLicenseClasses();
    ASSERT_EQ(classes.size(), 4u);
    EXPECT_EQ(classes[0].index, 0);
    EXPECT_EQ(classes[3].name, "US:Technician");
    EXPECT_EQ(StoredLicenseIndex(), 0);
    Sql("UPDATE configuration SET license = 2");
    EXPECT_EQ(StoredLicenseIndex(), 2);
    Sql("UPDATE configuration SET license = 'Extra'");
    EXPECT_EQ(StoredLicenseIndex(), 0);
    Sql("UPDATE configuration SET license = '99999999999'");
    EXPECT_EQ(StoredLicenseIndex(), 0);
}

TEST_F(BandSegmentStore, NewSegmentsStorePlainDigitsBandZeroAndTheClass) {
    // The new row keeps the typed texts, gets band 0, the lower limit as a number in
    // int_lower_limit and the class in license. band_no prints as empty, so the typeof query
    // proves that it is NULL rather than an empty string.
    ASSERT_TRUE(InsertBandSegment({"14000000", "14150000", "73"}, 3));
    const auto rows = Rows(
        "SELECT lower_limit, upper_limit, modes, band, int_lower_limit, band_no, license FROM "
        "freq_list WHERE entry_no = (SELECT MAX(entry_no) FROM freq_list)",
        {"lower_limit", "upper_limit", "modes", "band", "int_lower_limit", "band_no", "license"});
    EXPECT_EQ(rows, (std::vector<std::string>{"14000000|14150000|73|0|14000000||3"}));
    EXPECT_EQ(Scalar("SELECT typeof(band_no) FROM freq_list WHERE license = 3 AND "
                     "lower_limit = '14000000'"),
              "null");

    // Listed among the grouped default rows by the number, not the text.
    const std::vector<SegmentListRow> technician = ListBandSegments(3);
    ASSERT_EQ(technician.size(), 8u);
    // The default rows show grouped digits and the new row keeps plain digits. It still sorts
    // between 7,025,000 and 21,025,000, so listing orders by the numeric lower limit, not by the
    // text.
    EXPECT_EQ(technician[1].lower, "7,025,000");
    EXPECT_EQ(technician[2].lower, "14000000");
    EXPECT_EQ(technician[2].upper, "14150000");
    EXPECT_EQ(technician[3].lower, "21,025,000");
    // A class with no segments lists nothing.
    EXPECT_TRUE(ListBandSegments(7).empty());
}

TEST_F(BandSegmentStore, UpdateKeepsTheClassAndDeleteRemovesOneSegment) {
    // Class 1 has 18 default segments, and the lowest is 1.8 to 2.0 MHz.
    const std::vector<SegmentListRow> before = ListBandSegments(1);
    ASSERT_EQ(before.size(), 18u);
    const int entry = before[0].entryNo;
    const std::optional<SegmentTexts> stored = ReadBandSegment(entry);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lower, "1,800,000");
    EXPECT_EQ(stored->upper, "2,000,000");
    EXPECT_EQ(stored->modes, "1273C65E");

    // Moved above every other segment of the class: the list follows the new lower limit.
    ASSERT_TRUE(UpdateBandSegment(entry, {"60000000", "60100000", ""}));
    const std::vector<SegmentListRow> after = ListBandSegments(1);
    ASSERT_EQ(after.size(), 18u);
    EXPECT_EQ(after.back().entryNo, entry);
    EXPECT_EQ(after.back().upper, "60100000");
    EXPECT_EQ(ReadBandSegment(entry)->modes, "");

    // Once deleted, the entry reads as empty and its class lists 17. freq_list holds 60 rows after
    // the delete, so exactly one row went.
    ASSERT_TRUE(DeleteBandSegment(entry));
    EXPECT_FALSE(ReadBandSegment(entry));
    EXPECT_EQ(ListBandSegments(1).size(), 17u);
    EXPECT_EQ(Count("freq_list"), "60");
}

}  // namespace
