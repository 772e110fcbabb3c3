#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The radio's extended-menu settings ("EX" commands) on the Radio Menu page: the two tables,
// how a value is shown and sent, and how an answer or a stored command is read. The table order
// is also the row number under which a group stores each setting (sliders 0-12, switches
// 13-19).
namespace configdialog {

// How a slider's position is shown and what the radio takes for it.
enum class MenuKind {
    Level,    // 0 to 100, three digits
    Gain,     // signed, "+05"
    LowCut,   // Off, then 100 Hz in 50 Hz steps; two digits
    HighCut,  // Off, then 700 Hz in 50 Hz steps; two digits
    Delay,    // 20 ms steps; four digits of milliseconds
    Shift,    // 10 Hz steps; four digits of hertz
};

struct RadioMenuSlider {
    std::string_view menu;  // the six digits after "EX"
    std::string_view label;
    int min;
    int max;
    MenuKind kind;
};

struct RadioMenuSwitch {
    std::string_view menu;
    std::string_view label;
    std::span<const std::string_view> choices;  // the index is the value
};

inline constexpr std::size_t kMenuSliderCount = 13;
inline constexpr std::size_t kMenuSwitchCount = 7;

inline constexpr std::array<RadioMenuSlider, kMenuSliderCount> kRadioMenuSliders{{
    {"010413", "Data Out Level:", 0, 100, MenuKind::Level},
    {"010401", "AF Treble Gain:", -10, 10, MenuKind::Gain},
    {"010402", "AF Middle Gain:", -10, 10, MenuKind::Gain},
    {"010403", "AF Bass Gain:", -10, 10, MenuKind::Gain},
    {"010409", "LCUT Freq:", 0, 19, MenuKind::LowCut},
    {"010411", "HCUT Freq:", 0, 67, MenuKind::HighCut},
    {"010404", "AGC Fast Delay:", 1, 200, MenuKind::Delay},
    {"010405", "AGC Mid Delay:", 1, 200, MenuKind::Delay},
    {"010406", "AGC Slow Delay:", 1, 200, MenuKind::Delay},
    {"010408", "Data Shift (SSB):", 0, 300, MenuKind::Shift},
    {"010417", "RPort Gain:", 0, 100, MenuKind::Level},
    {"020111", "CW Out Level:", 0, 100, MenuKind::Level},
    {"010513", "RTTY Out Level:", 0, 100, MenuKind::Level},
}};

inline constexpr std::string_view kDataModSourceChoices[] = {"Mic", "Rear"};
inline constexpr std::string_view kRearSelectChoices[] = {"Data", "USB"};
inline constexpr std::string_view kTxBandpassChoices[] = {"50-3050", "100-2900", "200-2800",
                                                          "300-2700", "400-2600"};
inline constexpr std::string_view kPskToneChoices[] = {"1000", "1500", "2000"};
inline constexpr std::string_view kCutSlopeChoices[] = {"6dB/Oct", "18dB/Oct"};
inline constexpr std::string_view kRearPttChoices[] = {"DAKY", "RTS", "DTR"};

inline constexpr std::array<RadioMenuSwitch, kMenuSwitchCount> kRadioMenuSwitches{{
    {"010415", "Data Mod Source:", kDataModSourceChoices},
    {"010416", "Rear Select:", kRearSelectChoices},
    {"010414", "TX BPF Sel:", kTxBandpassChoices},
    {"010407", "PSK Tone:", kPskToneChoices},
    {"010410", "LCut Slope:", kCutSlopeChoices},
    {"010412", "HCut Slope:", kCutSlopeChoices},
    {"010418", "RPTT Select:", kRearPttChoices},
}};

// What slider `row` shows at `value`: "50", "+5", "Off", "100 Hz", "300 ms".
std::string FormatMenuValue(std::size_t row, int value);
// The digits the radio takes for slider `row` at `value`: "050", "-03", "01", "0300".
std::string FormatMenuDigits(std::size_t row, int value);
// The slider position in an answer or stored command ("EX" + menu + value): the number after
// the menu (leading blanks and a sign allowed, the rest ignored) in slider steps, clamped to
// the row's range; the row's minimum when there is no number.
int ParseMenuAnswer(std::size_t row, std::string_view text);
// The choice index in an answer or stored command, clamped to the row's choices; 0 when there
// is no number.
int ParseSwitchAnswer(std::size_t row, std::string_view text);

// The set commands: "EX" + menu + the value's digits.
std::string SliderCommand(std::size_t row, int value);
std::string SwitchCommand(std::size_t row, int index);
// The query of a menu's setting: "EX" + menu.
std::string MenuQuery(std::string_view menu);

// A stored command the page recognises: one of the tables' menus with a value in the digits
// the radio takes for it. Nothing else stored under a group is shown or sent, so a row
// written by hand cannot make the page send an arbitrary command.
struct StoredMenuSetting {
    bool isSwitch = false;
    std::size_t row = 0;
    int value = 0;  // clamped to the row's range or choices
};
std::optional<StoredMenuSetting> ReadStoredMenuSetting(std::string_view command);
// The command that puts a recognised setting on the radio.
std::string CommandFor(const StoredMenuSetting& setting);

}  // namespace configdialog
