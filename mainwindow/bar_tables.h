#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The constant tables and texts the bar's code shares. Rows are indexed from 0; the label and
// command tables of one setting run in parallel.
namespace mainwindow {

struct Rgb {
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

// Both limits inclusive, in Hz.
struct BandRange {
    std::int64_t lower;
    std::int64_t upper;
};

inline constexpr std::array<std::string_view, 11> kBandLabels{
    "160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", " 6M"};
inline constexpr std::array<std::string_view, 11> kBandCodes{"00", "01", "02", "03", "04", "05",
                                                             "06", "07", "08", "09", "10"};
inline constexpr std::array<BandRange, 11> kBandRanges{{
    {1800000, 2000000},
    {3500000, 4000000},
    {5250000, 5450000},
    {7000000, 7300000},
    {10100000, 10150000},
    {14000000, 14350000},
    {18068000, 18168000},
    {21000000, 21450000},
    {24890000, 24990000},
    {28000000, 29700000},
    {50000000, 54000000},
}};

inline constexpr std::array<int, 9> kWheelSteps{1, 5, 10, 20, 50, 100, 200, 500, 1000};

inline constexpr std::array<std::string_view, 4> kRoofingFilterLabels{"12 kHz", "3 kHz", "500 Hz",
                                                                      "300 Hz"};
inline constexpr std::array<std::string_view, 4> kRoofingFilterCodes{"6", "7", "9", "A"};
inline constexpr std::array<std::string_view, 4> kAttenuatorLabels{"Off", "6 dB", "12 dB", "18 dB"};
inline constexpr std::array<std::string_view, 4> kAttenuatorCommands{"RA00", "RA01", "RA02",
                                                                     "RA03"};
inline constexpr std::array<std::string_view, 3> kPreampLabels{"Off", "Amp1", "Amp2"};
inline constexpr std::array<std::string_view, 3> kPreampCommands{"PA00", "PA01", "PA02"};
inline constexpr std::array<std::string_view, 5> kAgcLabels{"Off", "Fast", "Mid", "Slow", "Auto"};
inline constexpr std::array<std::string_view, 5> kAgcCommands{"GT00", "GT01", "GT02", "GT03",
                                                              "GT04"};

inline constexpr Rgb kBarBackground{211, 211, 211};
inline constexpr Rgb kStatusBackground{204, 34, 0};
inline constexpr Rgb kStatusForeground{255, 255, 255};
// Rx readout in split.
inline constexpr Rgb kSplitColour{255, 255, 0};
// Tx readout out of privilege, power readout while transmitting.
inline constexpr Rgb kAlertColour{255, 0, 0};
// The Tune button while it tunes.
inline constexpr Rgb kTuningBackground{255, 0, 0};
inline constexpr Rgb kTuningText{255, 255, 255};

// Compared whole with the lower-cased host.
inline constexpr std::array<std::string_view, 3> kLocalHostNames{"localhost", "127.0.0.1", "::1"};

inline constexpr int kDefaultServerPort = 4532;
inline constexpr std::string_view kDefaultServerHost = "localhost";

inline constexpr int kRefreshPeriodMs = 200;
inline constexpr int kInitialWheelStep = 100;
// Ticks between connect attempts while the link is down (5 s).
inline constexpr int kReconnectTicks = 25;
// Connected ticks in a row with both VFOs at 0 before the radio counts as silent.
inline constexpr int kSilentRadioTicks = 3;
// Ends a tune whose button-up never came.
inline constexpr int kTuneSafetyTimerId = 6160;
inline constexpr int kTuneSafetyMs = 10000;

inline constexpr std::string_view kNotConnectedFormat = "Not connected to radio_server at %s:%s";
inline constexpr std::string_view kNotRespondingText =
    "Radio not responding - check power and CAT connection";

}  // namespace mainwindow
