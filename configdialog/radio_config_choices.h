#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The choice lists of the Radio Configuration page and of the External Apps page's port grid,
// and the rules that pick a list item for a stored value.
namespace configdialog {

inline constexpr std::size_t kPortTypeCount = 5;
// The `ports` rows of a configuration, one per grid row.
inline constexpr std::array<std::string_view, kPortTypeCount> kPortTypeKeys{"cat", "ptt", "cw",
                                                                            "winkey", "fsk"};
inline constexpr std::array<std::string_view, kPortTypeCount> kPortTypeLabels{"CAT", "PTT", "CW",
                                                                              "WinKey", "FSK"};

// The Radio Ports grid's columns; the External Apps grid has the first five.
inline constexpr std::size_t kPortColumnCount = 6;
inline constexpr std::size_t kExtPortColumnCount = 5;
inline constexpr std::array<std::string_view, kPortColumnCount> kPortColumnKeys{
    "port_name", "baud_rate", "parity", "stop_bits", "data_bits", "signal_mode"};
inline constexpr std::array<std::string_view, kPortColumnCount> kPortColumnLabels{
    "Port", "Baudrate", "Parity", "Stopbits", "Bytesize", "FlowCtl"};

// The port name that means "not in use".
inline constexpr std::string_view kNoPortName = "NONE";

inline constexpr std::array<std::string_view, 9> kBaudRateChoices{
    "", "45", "1200", "2400", "4800", "9600", "19200", "28800", "38400"};
inline constexpr std::array<std::string_view, 6> kParityChoices{"",    "None", "Even",
                                                                "Odd", "Mark", "Space"};
inline constexpr std::array<std::string_view, 4> kStopBitsChoices{"", "1", "1.5", "2"};
inline constexpr std::array<std::string_view, 5> kDataBitsChoices{"", "5", "6", "7", "8"};
inline constexpr std::array<std::string_view, 4> kSignalModeChoices{"None", "DTR", "RTS", "DAKY"};

// The fixed choices of a port grid column after the port name (columns 1 to 5).
std::span<const std::string_view> PortColumnChoices(std::size_t column);

// The port name choices: "NONE", this machine's serial devices, then the stored name when it
// is none of these, so that saving keeps a device that is unplugged or not listed.
std::vector<std::string> BuildComPortList(const std::vector<std::string>& devices,
                                          const std::string& stored);

inline constexpr std::array<std::string_view, 2> kOptionalFilterChoices{"No", "Yes"};
inline constexpr std::array<std::string_view, 3> kTunerTypeChoices{"EXT", "INT", "ATAS"};
// "5" to "100" in steps of 5, and "10" to "3200" in steps of 10.
const std::vector<std::string>& TunePowerChoices();
const std::vector<std::string>& ContourCenterChoices();

// The position of the first item that is exactly the value, else the fallback.
int ExactItemOr(std::span<const std::string> items, std::string_view value, int fallback);
int ExactItemOr(std::span<const std::string_view> items, std::string_view value, int fallback);

// The item each Radio Settings box shows for a stored value; -1 selects nothing.
int OptionalFilterItem(std::string_view stored);  // "Yes" above 0, else "No"
int TunerTypeItem(std::string_view stored);       // the number, "ATAS" above 2, none below 0
int TunePowerItem(std::string_view stored);       // exact, else "10"
int ContourCenterItem(std::string_view stored);   // exact, else "1500"

}  // namespace configdialog
