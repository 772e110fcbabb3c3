/*
 * Tests the pure helpers that turn radio state into the bar's readouts: the frequency text, the
 * snapshot taken from core::RadioState, and the receive and transmit frequencies and labels. It
 * also covers the helpers that pick the band, the Zin button, the power text, the step command and
 * the wheel preview. Most tests build their input with Radio(), which sets only the selected VFO,
 * split and the two VFO frequencies. Every test works on a plain RadioSnapshot value, so the tests
 * need no window or radio.
 */
#include "mainwindow/bar/readouts.h"

#include <gtest/gtest.h>

#include "core/radio_state.h"
#include "mainwindow/bar/frequency_format.h"
#include "mainwindow/bar_tables.h"

namespace mainwindow {
namespace {

// Zero and negative frequencies read "---". Positive values are zero-padded to nine digits and
// grouped in threes, so 999 becomes "  0,000,999" in an 11-character field. Digits above nine
// widen the text instead of being split: 1234567890 gives "1234,567,890".
TEST(FormatFrequency, GroupsDigitsAndHidesNothingKnown) {
    struct Case {
        std::int64_t hz;
        const char* text;
    };
    const Case cases[] = {
        {14074000, " 14,074,000"},
        {1810000, "  1,810,000"},
        {999, "  0,000,999"},
        {1, "  0,000,001"},
        {0, "---"},
        {-5, "---"},
        {999999999, "999,999,999"},
        {1234567890, "1234,567,890"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFrequency(c.hz), c.text) << c.hz;
    }
}

// Only the VFO selection, split and the two VFO frequencies are set here. Every other field keeps
// the RadioSnapshot default, and the tests below rely on that.
RadioSnapshot Radio(bool vfoAIsMain, bool split, std::int64_t a, std::int64_t b) {
    RadioSnapshot s;
    s.vfoAIsMain = vfoAIsMain;
    s.split = split;
    s.vfoAHz = a;
    s.vfoBHz = b;
    return s;
}

// The state stores integer cells and the snapshot stores bools. The vfoAIsMain value 0 becomes
// false and the split value 2 becomes true. Clarifier cells left unset in the state come out
// false.
TEST(Snapshot, TakesTheCellsTheBarCombines) {
    core::RadioState state;
    state.vfoAIsMain = 0;
    state.split = 2;  // any non-zero value is split
    state.vfoAHz = 50313000;
    state.vfoBHz = 7074000;
    state.oiClarOffsetHz = -150;
    state.oiTxClarOn = 1;
    state.modeMain = '7';
    state.modeSub = 'C';
    state.txState = 2;
    state.outputWatts = 45;
    state.powerSetting = 100;

    const RadioSnapshot s = Snapshot(state);
    EXPECT_FALSE(s.vfoAIsMain);
    EXPECT_TRUE(s.split);
    EXPECT_EQ(s.vfoAHz, 50313000);
    EXPECT_EQ(s.vfoBHz, 7074000);
    EXPECT_EQ(s.oiClarOffsetHz, -150);
    EXPECT_FALSE(s.oiRxClarOn);
    EXPECT_TRUE(s.oiTxClarOn);
    EXPECT_FALSE(s.ifRxClarOn);
    EXPECT_EQ(s.modeMain, '7');
    EXPECT_EQ(s.modeSub, 'C');
    EXPECT_EQ(s.txState, 2);
    EXPECT_EQ(s.outputWatts, 45);
    EXPECT_EQ(s.powerSetting, 100);
    // Split with VFO B selected sends on VFO A.
    EXPECT_EQ(TxLabel(s.vfoAIsMain, s.split), " Tx (A):");
}

TEST(ShownFrequencies, FollowSelectedVfoSplitAndClarifiers) {
    const std::int64_t a = 7074000;
    const std::int64_t b = 14074000;
    struct Case {
        const char* name;
        bool vfoAIsMain, split;
        bool ifRx, ifTx, oiRx, oiTx;
        std::int64_t rx, tx;
    };
    // IF offset +120 belongs to VFO A, OI offset -300 to VFO B.
    const Case cases[] = {
        {"A, no split", true, false, false, false, false, false, a, a},
        {"A, split", true, true, false, false, false, false, a, b},
        {"B, no split", false, false, false, false, false, false, b, b},
        {"B, split", false, true, false, false, false, false, b, a},
        {"A, RX clarifier", true, false, true, false, false, false, a + 120, a},
        {"A, RX+TX clarifier", true, false, true, true, false, false, a + 120, a + 120},
        {"A, split, OI TX clarifier", true, true, true, false, false, true, a + 120, b - 300},
        {"A, split ignores IF TX", true, true, false, true, false, false, a, b},
        {"B, split, IF TX clarifier", false, true, false, true, true, false, b - 300, a + 120},
        {"B, no split, OI TX", false, false, false, false, false, true, b, b - 300},
        {"B ignores IF RX", false, false, true, false, false, false, b, b},
    };
    // The offsets are fixed, so each expected value is a VFO plus 120 (IF, VFO A) or minus 300
    // (OI, VFO B). In "B, split, IF TX clarifier", receive is B with OI RX on, giving b - 300.
    // Transmit moves to A, whose IF TX is on, giving a + 120.
    for (const Case& c : cases) {
        RadioSnapshot s = Radio(c.vfoAIsMain, c.split, a, b);
        s.ifClarOffsetHz = 120;
        s.oiClarOffsetHz = -300;
        s.ifRxClarOn = c.ifRx;
        s.ifTxClarOn = c.ifTx;
        s.oiRxClarOn = c.oiRx;
        s.oiTxClarOn = c.oiTx;
        const ReadoutFrequencies shown = ShownFrequencies(s);
        EXPECT_EQ(shown.rx, c.rx) << c.name;
        EXPECT_EQ(shown.tx, c.tx) << c.name;
    }
}

// The transmit label names the selected VFO without split and the other VFO with split, so the
// label flips with either flag.
TEST(Labels, NameTheVfoEachReadoutFollows) {
    EXPECT_EQ(RxLabel(true), " Rx (A):");
    EXPECT_EQ(RxLabel(false), " Rx (B):");
    EXPECT_EQ(TxLabel(true, false), " Tx (A):");
    EXPECT_EQ(TxLabel(true, true), " Tx (B):");
    EXPECT_EQ(TxLabel(false, false), " Tx (B):");
    EXPECT_EQ(TxLabel(false, true), " Tx (A):");
}

// A default RadioSnapshot counts as not split here, so the main mode is returned until split is
// set.
TEST(TransmitMode, IsTheSubModeOnlyInSplit) {
    RadioSnapshot s;
    s.modeMain = '2';
    s.modeSub = 'C';
    EXPECT_EQ(TransmitMode(s), '2');
    s.split = true;
    EXPECT_EQ(TransmitMode(s), 'C');
}

TEST(BandIndex, InclusiveLimitsOfTheSelectedVfo) {
    struct Case {
        bool vfoAIsMain;
        std::int64_t a, b;
        int band;
    };
    const Case cases[] = {
        {true, 14350000, 0, 5},  {true, 14350001, 0, -1}, {true, 14000000, 0, 5},
        {true, 1800000, 0, 0},   {true, 54000000, 0, 10}, {false, 7074000, 3573000, 1},
        {false, 0, 7074000, -1},  // nothing polled for VFO A yet
        {true, 13999999, 0, -1},
    };
    // The selected VFO's frequency decides the band, and both limits are inclusive. 14,000,000 and
    // 14,350,000 give index 5 ("20M"), while 13,999,999 and 14,350,001 give -1. A selected VFO at
    // 0 also gives -1.
    for (const Case& c : cases) {
        EXPECT_EQ(BandIndex(Radio(c.vfoAIsMain, false, c.a, c.b)), c.band) << c.a << " " << c.b;
    }
    EXPECT_EQ(kBandLabels[5], "20M");
}

// Only the main modes '3' and '7' show Zin. The power text shows outputWatts when txState is 2 and
// powerSetting otherwise.
TEST(BarButtons, ZinInCwModesAndPowerTextFollowsTransmitState) {
    RadioSnapshot s;
    for (char mode : {'3', '7'}) {
        s.modeMain = mode;
        EXPECT_TRUE(ShowsZin(s)) << mode;
    }
    for (char mode : {'2', '1', 'C', '\0'}) {
        s.modeMain = mode;
        EXPECT_FALSE(ShowsZin(s)) << mode;
    }
    s.modeMain = '2';
    s.modeSub = '3';  // the sub receiver's mode does not count
    EXPECT_FALSE(ShowsZin(s));

    s.powerSetting = 50;
    s.outputWatts = 47;
    s.txState = 1;
    EXPECT_FALSE(IsTransmitting(s));
    EXPECT_EQ(PowerReadoutText(s), "50");
    s.txState = 2;
    EXPECT_TRUE(IsTransmitting(s));
    EXPECT_EQ(PowerReadoutText(s), "47");
}

TEST(StepCommand, MovesTheRightVfoAndSendsNothingBelow1000Hz) {
    struct Case {
        const char* name;
        bool vfoAIsMain, split, isTx;
        int direction;
        std::int64_t a, b;
        const char* command;  // nullptr: nothing sent
    };
    // The receive target is the selected VFO. The transmit target is the other VFO only in split.
    // The command is "FA" or "FB" followed by the stepped frequency as nine zero-padded digits, so
    // 7074000 + 100 gives "FA007074100". A result below 1000 Hz sends nothing: 1100 - 100 = 1000
    // is sent, but 1099 - 100 = 999 is not.
    const Case cases[] = {
        {"rx, A", true, false, false, +1, 7074000, 3573000, "FA007074100"},
        {"tx, A, no split", true, false, true, -1, 7074000, 3573000, "FA007073900"},
        {"tx, A, split", true, true, true, +1, 7074000, 3573000, "FB003573100"},
        {"rx, A, split", true, true, false, +1, 7074000, 3573000, "FA007074100"},
        {"rx, B", false, false, false, +1, 7074000, 3573000, "FB003573100"},
        {"tx, B, split", false, true, true, -1, 7074000, 3573000, "FA007073900"},
        {"lands on 1000", true, false, false, -1, 1100, 0, "FA000001000"},
        {"below 1000", true, false, false, -1, 1099, 0, nullptr},
        {"nothing polled", true, false, false, -1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto command =
            StepCommand(Radio(c.vfoAIsMain, c.split, c.a, c.b), c.isTx, c.direction, 100);
        // A null expected command means the step must yield an empty optional.
        if (c.command == nullptr) {
            EXPECT_FALSE(command.has_value()) << c.name;
        } else {
            ASSERT_TRUE(command.has_value()) << c.name;
            EXPECT_EQ(*command, c.command) << c.name;
        }
    }
}

// Without split both readouts show the stepped selected VFO, whichever side was turned. With split
// only the targeted side moves: turning tx with A selected moves B, leaving rx at a and tx at b +
// 100.
TEST(WheelPreview, ShowsTheStepAtOnceOnBothReadouts) {
    const std::int64_t a = 7074000;
    const std::int64_t b = 3573000;
    struct Case {
        const char* name;
        bool txTarget, split, vfoAIsMain;
        std::int64_t rx, tx;
    };
    const int s = 100;
    const Case cases[] = {
        {"tx, split, A", true, true, true, a, b + s},
        {"tx, split, B", true, true, false, b, a + s},
        {"rx, split, A", false, true, true, a + s, b},
        {"rx, split, B", false, true, false, b + s, a},
        {"rx, no split, A", false, false, true, a + s, a + s},
        {"tx, no split, A", true, false, true, a + s, a + s},
        {"rx, no split, B", false, false, false, b + s, b + s},
        {"tx, no split, B", true, false, false, b + s, b + s},
    };
    for (const Case& c : cases) {
        const auto shown = WheelPreview(Radio(c.vfoAIsMain, c.split, a, b), c.txTarget, +1, s);
        EXPECT_EQ(shown.rx, c.rx) << c.name;
        EXPECT_EQ(shown.tx, c.tx) << c.name;
    }
    // A step down is shown too, even where nothing would be sent.
    const auto low = WheelPreview(Radio(true, false, 1050, 0), false, -1, 100);
    // 1050 - 100 = 950 is previewed, although the same step in StepCommand would fall below 1000
    // Hz and send nothing.
    EXPECT_EQ(FormatFrequency(low.rx), "  0,000,950");
}

}  // namespace
}  // namespace mainwindow
