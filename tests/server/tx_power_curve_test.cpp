/*
 * Checks how the power monitor's pieces turn radio data into watts: the meter-to-watts curve, the
 * mean over a window of recent readings, and the parsing of "RM5" meter answers and "PC"
 * power-setting answers. Each test calls the functions directly, with no radio or port involved.
 */
#include <gtest/gtest.h>

#include "server/tx_power_monitor.h"

namespace capstan {
namespace {

// Readings up to 10 map to 0 watts; the curve rises faster toward the top, to 141 watts at the
// meter's maximum of 255.
TEST(TxPowerCurve, MeterToWatts) {
    struct Case {
        int meter;
        int watts;
    };
    const Case cases[] = {
        {0, 0},    {1, 0},    {2, 0},    {3, 0},     {5, 0},     {10, 0},    {20, 2},    {30, 4},
        {50, 8},   {64, 12},  {100, 25}, {128, 39},  {150, 51},  {160, 58},  {170, 65},  {180, 72},
        {190, 80}, {200, 88}, {210, 96}, {220, 105}, {230, 115}, {240, 125}, {250, 135}, {255, 141},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeterToWatts(c.meter), c.watts) << c.meter;
    }
}

TEST(TxPowerCurve, WindowMeansTheLastTwentyReadings) {
    SampleWindow window;
    // Add returns the mean after adding. Here 25, 25 and then 88 (meter 200) give 138 / 3 = 46.
    EXPECT_EQ(window.Add(MeterToWatts(100)), 25);
    EXPECT_EQ(window.Add(MeterToWatts(100)), 25);
    EXPECT_EQ(window.Add(MeterToWatts(200)), 46);

    // Readings 1..25: after 25 the window holds 6..25, whose mean is 15 (integer division).
    SampleWindow rolling;
    int mean = 0;
    for (int reading = 1; reading <= 25; ++reading) {
        mean = rolling.Add(reading);
        if (reading == 20) {
            EXPECT_EQ(mean, 10);  // 210 / 20
        }
        if (reading == 21) {
            EXPECT_EQ(mean, 11);  // the first reading has dropped out: 230 / 20
        }
    }
    EXPECT_EQ(rolling.Count(), 20);
    EXPECT_EQ(mean, 15);  // 310 / 20

    // Clear empties the window, so the next mean is that single reading.
    rolling.Clear();
    EXPECT_EQ(rolling.Add(88), 88);
}

TEST(TxPowerCurve, AnswersRead) {
    // The value is read from the three characters after "RM5". They must be present, as "RM512"
    // fails, and they must start with a digit; only the leading digits count, so "RM512x000" gives
    // 12.
    EXPECT_EQ(MeterValueOfAnswer("RM5128000"), 128);
    EXPECT_EQ(MeterValueOfAnswer("RM5255"), 255);
    EXPECT_EQ(MeterValueOfAnswer("RM512"), std::nullopt);
    EXPECT_EQ(MeterValueOfAnswer("?"), std::nullopt);
    EXPECT_EQ(MeterValueOfAnswer("RM5ab0000"), std::nullopt);
    EXPECT_EQ(MeterValueOfAnswer("RM512x000"), 12);

    // A power setting needs at least two characters after "PC"; "PC05" reads as 5.
    EXPECT_EQ(PowerSettingOfAnswer("PC050"), 50);
    EXPECT_EQ(PowerSettingOfAnswer("PC05"), 5);
    EXPECT_EQ(PowerSettingOfAnswer("PC5"), std::nullopt);
    EXPECT_EQ(PowerSettingOfAnswer("PC"), std::nullopt);
    EXPECT_EQ(PowerSettingOfAnswer("PCxyz"), std::nullopt);
}

}  // namespace
}  // namespace capstan
