/*
 * Checks the RadioState cache cells and the helpers that parse answers into them. Snapshot turns
 * every cell into one name-to-value map, so a whole state compares in one assertion.
 * FillWithMarker seeds every cell with one value. The number tests hold ParseIntOrZero and
 * ParseInt64OrZero to strtol-like reading with zero on failure. The update test feeds UpdateCache
 * one command and answer per case and expects only the named cells to differ.
 */
#include "core/radio_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace core {
namespace {

using Cells = std::map<std::string, std::int64_t>;

// Every cell by name, so a case can show that nothing but its own cells moved.
Cells Snapshot(const RadioState& s) {
    // Values widen to int64 so the 64-bit frequency cells and the 32-bit atomic cells fit one map
    // type; a cell left out here would escape every comparison below.
    return {
        {"vfoAHz", s.vfoAHz},
        {"vfoBHz", s.vfoBHz},
        {"split", s.split},
        {"vfoAIsMain", s.vfoAIsMain},
        {"rxClarOn", s.rxClarOn},
        {"txClarOn", s.txClarOn},
        {"ifClarOffsetHz", s.ifClarOffsetHz},
        {"ifRxClarOn", s.ifRxClarOn},
        {"ifTxClarOn", s.ifTxClarOn},
        {"oiClarOffsetHz", s.oiClarOffsetHz},
        {"oiRxClarOn", s.oiRxClarOn},
        {"oiTxClarOn", s.oiTxClarOn},
        {"modeMain", s.modeMain},
        {"modeSub", s.modeSub},
        {"nbOn", s.nbOn},
        {"nbLevel", s.nbLevel},
        {"nrOn", s.nrOn},
        {"nrLevel", s.nrLevel},
        {"powerSetting", s.powerSetting},
        {"outputWatts", s.outputWatts},
        {"txState", s.txState},
        {"autoNotchOn", s.autoNotchOn},
        {"manualNotchOn", s.manualNotchOn},
        {"breakInOn", s.breakInOn},
        {"fineTuningOn", s.fineTuningOn},
        {"processorOn", s.processorOn},
        {"roofingCode", s.roofingCode},
        {"attenuator", s.attenuator},
        {"preamp", s.preamp},
        {"agc", s.agc},
    };
}

// Puts a value no rule produces into every cell.
void FillWithMarker(RadioState& s, std::int32_t marker) {
    s.vfoAHz = marker;
    s.vfoBHz = marker;
    // The frequency cells are set apart because this list holds only std::atomic<std::int32_t>
    // pointers, while vfoAHz must hold 99999999999 in a case below.
    for (std::atomic<std::int32_t>* cell :
         {&s.split,          &s.vfoAIsMain,  &s.rxClarOn,     &s.txClarOn,
          &s.ifClarOffsetHz, &s.ifRxClarOn,  &s.ifTxClarOn,   &s.oiClarOffsetHz,
          &s.oiRxClarOn,     &s.oiTxClarOn,  &s.modeMain,     &s.modeSub,
          &s.nbOn,           &s.nbLevel,     &s.nrOn,         &s.nrLevel,
          &s.powerSetting,   &s.outputWatts, &s.txState,      &s.autoNotchOn,
          &s.manualNotchOn,  &s.breakInOn,   &s.fineTuningOn, &s.processorOn,
          &s.roofingCode,    &s.attenuator,  &s.preamp,       &s.agc}) {
        *cell = marker;
    }
}

TEST(RadioStateCells, StartWithTheirInitialValues) {
    RadioState state;
    // Keys come from Snapshot, so every listed cell is expected to start at 0 unless set to 1
    // below.
    Cells expected = Snapshot(state);
    for (auto& [name, value] : expected) {
        value = 0;
    }
    expected["vfoAIsMain"] = 1;
    expected["nbLevel"] = 1;
    expected["nrLevel"] = 1;
    EXPECT_EQ(Snapshot(state), expected);
}

struct NumberCase {
    std::string text;
    std::int32_t asInt;
    std::int64_t asInt64;
};

// Each text goes through both parsers. "2147483648" overflows int32 and gives 0 there but
// 2147483648 as int64, while "9223372036854775808" overflows both and gives 0 twice. Leading
// blanks and a sign are accepted and reading stops at the first non-digit, so " -5x9" gives -5.
TEST(RadioStateNumbers, ParseLikeStrtolAndFallBackToZero) {
    const std::vector<NumberCase> cases = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"42", 42, 42},
        {"  \t42", 42, 42},
        {"+7", 7, 7},
        {"-0150", -150, -150},
        {"12ab", 12, 12},
        {" -5x9", -5, -5},
        {"014074000", 14074000, 14074000},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", 0, 2147483648LL},
        {"-2147483649", 0, -2147483649LL},
        {"9223372036854775807", 0, INT64_MAX},
        {"-9223372036854775808", 0, INT64_MIN},
        {"9223372036854775808", 0, 0},
        {"99999999999999999999", 0, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ParseIntOrZero(c.text), c.asInt);
        EXPECT_EQ(ParseInt64OrZero(c.text), c.asInt64);
    }
}

// StringTail returns the text from the given index on, and empty text when the index equals or
// passes the length, as with 2 or 7 on "FA".
TEST(RadioStateNumbers, TailIsEmptyAtOrPastTheEnd) {
    EXPECT_EQ(StringTail("FA014074000", 2), "014074000");
    EXPECT_EQ(StringTail("FA", 2), "");
    EXPECT_EQ(StringTail("FA", 7), "");
    EXPECT_EQ(StringTail("", 0), "");
}

struct CacheCase {
    std::string command;
    std::string answer;
    Cells changed;  // every other cell keeps the marker
};

// Differs from every initial value (0 or 1), so a cell still holding 77 after UpdateCache was not
// written.
constexpr std::int32_t kMarker = 77;

// An IF or OI answer: memory channel, frequency, clarifier offset, RX and TX switch, rest.
std::string InfoAnswer(const std::string& command, const std::string& offset, char rx, char tx) {
    // With a five-character offset the pieces take indices 0-1 command, 2-4 channel, 5-13
    // frequency, 14-18 offset, 19 RX, 20 TX: 27 characters in all.
    return command + "001" + "014074000" + offset + rx + tx + "200000";
}

TEST(RadioStateUpdate, EachAnswerWritesOnlyItsOwnCells) {
    // Cut to 21 characters an IF answer still ends at the TX switch and all three IF cells are
    // written; cut to 20, none is. An offset of "abcde" becomes 0 while the switches are still
    // read. Only "VS0" gives vfoAIsMain 1. "PW2045" splits into txState 2 and outputWatts 45, and
    // "PW000" writes nothing. FA and MD0 write 0 for a bare command, while BI, FN, PR0, RF0, RA0,
    // PA0 and GT0 keep their cells.
    const std::vector<CacheCase> cases = {
        {"FA", "FA014074000", {{"vfoAHz", 14074000}}},
        {"FA", "FA99999999999", {{"vfoAHz", 99999999999LL}}},
        {"FA", "FAxyz", {{"vfoAHz", 0}}},
        {"FA", "FA", {{"vfoAHz", 0}}},
        {"FB", "FB007030000", {{"vfoBHz", 7030000}}},
        {"ST", "ST1", {{"split", 1}}},
        {"VS", "VS0", {{"vfoAIsMain", 1}}},
        {"VS", "VS1", {{"vfoAIsMain", 0}}},
        {"VS", "VS00", {{"vfoAIsMain", 0}}},
        {"RT", "RT1", {{"rxClarOn", 1}}},
        {"XT", "XT1", {{"txClarOn", 1}}},
        {"IF",
         InfoAnswer("IF", "-0150", '1', '0'),
         {{"ifClarOffsetHz", -150}, {"ifRxClarOn", 1}, {"ifTxClarOn", 0}}},
        {"IF",
         InfoAnswer("IF", "+0300", '0', '1').substr(0, 21),
         {{"ifClarOffsetHz", 300}, {"ifRxClarOn", 0}, {"ifTxClarOn", 1}}},
        {"IF", InfoAnswer("IF", "+0300", '1', '1').substr(0, 20), {}},
        {"IF",
         InfoAnswer("IF", "abcde", '1', '1'),
         {{"ifClarOffsetHz", 0}, {"ifRxClarOn", 1}, {"ifTxClarOn", 1}}},
        {"OI",
         InfoAnswer("OI", "-0150", '0', '1'),
         {{"oiClarOffsetHz", -150}, {"oiRxClarOn", 0}, {"oiTxClarOn", 1}}},
        {"OI", "OI001", {}},
        {"MD0", "MD02", {{"modeMain", '2'}}},
        {"MD0", "MD0", {{"modeMain", 0}}},
        {"MD1", "MD1C", {{"modeSub", 'C'}}},
        {"NB0", "NB01", {{"nbOn", 1}}},
        {"NB0", "NB0x", {{"nbOn", 0}}},
        {"NL0", "NL0005", {{"nbLevel", 5}}},
        {"NR0", "NR01", {{"nrOn", 1}}},
        {"RL0", "RL012", {{"nrLevel", 12}}},
        {"PC", "PC050", {{"powerSetting", 50}}},
        {"PW", "PW2045", {{"txState", 2}, {"outputWatts", 45}}},
        {"PW", "PW0100", {{"txState", 0}, {"outputWatts", 100}}},
        {"PW", "PW000", {}},
        {"TX", "TX1", {{"txState", 1}}},
        {"BC0", "BC01", {{"autoNotchOn", 1}}},
        {"BP00", "BP00001", {{"manualNotchOn", 1}}},
        {"BP00", "BP00000", {{"manualNotchOn", 0}}},
        {"BP00", "BP00", {}},
        {"BI", "BI1", {{"breakInOn", 1}}},
        {"BI", "BI", {}},
        {"FN", "FN1", {{"fineTuningOn", 1}}},
        {"FN", "FN", {}},
        {"PR0", "PR01", {{"processorOn", 1}}},
        {"PR0", "PR0", {}},
        {"RF0", "RF05", {{"roofingCode", '5'}}},
        {"RF0", "RF0", {}},
        {"RA0", "RA01", {{"attenuator", 1}}},
        {"RA0", "RA0", {}},
        {"PA0", "PA02", {{"preamp", 2}}},
        {"PA0", "PA0", {}},
        {"GT0", "GT04", {{"agc", 4}}},
        {"GT0", "GT0", {}},
        {"FA", "", {}},
        {"ID", "ID0761", {}},
        {"SM0", "SM0100", {}},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.command + " answered \"" + c.answer + "\"");
        // A fresh state per case, so cells written by one case cannot carry into the next.
        RadioState state;
        FillWithMarker(state, kMarker);
        Cells expected = Snapshot(state);
        for (const auto& [name, value] : c.changed) {
            // Without this, operator[] would insert a misspelt name and fail only as a map
            // mismatch; this stops the case and names the cell.
            ASSERT_TRUE(expected.count(name)) << name;
            expected[name] = value;
        }
        UpdateCache(state, c.command, c.answer);
        EXPECT_EQ(Snapshot(state), expected);
    }
}

}  // namespace
}  // namespace core
