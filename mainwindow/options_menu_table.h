#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the Options menu holds, in order, and the rows of its submenus. The window builds the
// menu from these tables and binds each row's action; nothing here needs a window.
namespace mainwindow {

enum class OptionsAction {
    Separator,
    Quit,
    Hide,
    NextMonitor,
    Configuration,
    ChangeServer,
    ChangeDatabase,
    RadioServer,
    About,
    Mode,
    Band,
    Frequency,
    Split,
    QuickSplit,
    SwapVfo,
    WheelStep,
    Apf,
    Contour,
    ShiftWidth,
    Clarifier,
    Notch,
    AutoNotch,
    SpeechProcessor,
    BreakIn,
    FineTuning,
    RoofingFilter,
    Attenuator,
    Preamp,
    Agc,
    ActiveAppGroup,
};

enum class ItemKind { Normal, Check, Submenu, Separator };

// Identifiers the menu assigns itself; the tick finds items by them.
inline constexpr int kAnyId = 0;          // the toolkit picks one
inline constexpr int kStandardExit = -1;  // the toolkit's standard exit identifier
inline constexpr int kSplitId = 6100;
inline constexpr int kAutoNotchId = 6101;
inline constexpr int kShiftWidthId = 6102;
inline constexpr int kBreakInId = 6103;
inline constexpr int kFineTuningId = 6104;
inline constexpr int kApfId = 6105;
inline constexpr int kContourId = 6106;
inline constexpr int kClarifierId = 6107;
inline constexpr int kNotchId = 6108;
inline constexpr int kSpeechProcessorId = 6109;
inline constexpr int kFirstBandId = 6110;
inline constexpr int kFirstWheelStepId = 6132;
inline constexpr int kFirstRoofingFilterId = 6141;
inline constexpr int kFirstAttenuatorId = 6145;
inline constexpr int kFirstPreampId = 6149;
inline constexpr int kFirstAgcId = 6152;
inline constexpr int kHideTimerId = 6158;
inline constexpr int kHideId = 6159;
inline constexpr int kNextMonitorId = 6001;

struct OptionsMenuRow {
    std::string_view label;
    int id;
    ItemKind kind;
    OptionsAction action;
};

inline constexpr OptionsMenuRow kSeparatorRow{"", kAnyId, ItemKind::Separator,
                                              OptionsAction::Separator};

inline constexpr std::array<OptionsMenuRow, 39> kOptionsMenu{{
    {"Quit", kStandardExit, ItemKind::Normal, OptionsAction::Quit},
    {"Hide", kHideId, ItemKind::Normal, OptionsAction::Hide},
    {"Next Monitor", kNextMonitorId, ItemKind::Normal, OptionsAction::NextMonitor},
    kSeparatorRow,
    {"Configuration", kAnyId, ItemKind::Normal, OptionsAction::Configuration},
    {"Change Server...", kAnyId, ItemKind::Normal, OptionsAction::ChangeServer},
    {"Change Database...", kAnyId, ItemKind::Normal, OptionsAction::ChangeDatabase},
    {"Radio Server", kAnyId, ItemKind::Submenu, OptionsAction::RadioServer},
    kSeparatorRow,
    {"About", kAnyId, ItemKind::Normal, OptionsAction::About},
    kSeparatorRow,
    kSeparatorRow,
    {"Mode...", kAnyId, ItemKind::Normal, OptionsAction::Mode},
    {"Band", kAnyId, ItemKind::Submenu, OptionsAction::Band},
    {"Frequency", kAnyId, ItemKind::Normal, OptionsAction::Frequency},
    {"Split", kSplitId, ItemKind::Check, OptionsAction::Split},
    {"Quick Split (5K shift)", kAnyId, ItemKind::Normal, OptionsAction::QuickSplit},
    {"Swap VFO A/B", kAnyId, ItemKind::Normal, OptionsAction::SwapVfo},
    {"Mouse Wheel Freq. Step", kAnyId, ItemKind::Submenu, OptionsAction::WheelStep},
    kSeparatorRow,
    kSeparatorRow,
    {"APF...", kApfId, ItemKind::Check, OptionsAction::Apf},
    {"Contour...", kContourId, ItemKind::Check, OptionsAction::Contour},
    {"Shift/Width...", kShiftWidthId, ItemKind::Check, OptionsAction::ShiftWidth},
    {"Clarifier...", kClarifierId, ItemKind::Check, OptionsAction::Clarifier},
    {"Notch", kNotchId, ItemKind::Check, OptionsAction::Notch},
    {"Auto Notch (DNF)", kAutoNotchId, ItemKind::Check, OptionsAction::AutoNotch},
    kSeparatorRow,
    kSeparatorRow,
    {"Speech Processor", kSpeechProcessorId, ItemKind::Check, OptionsAction::SpeechProcessor},
    {"Break In", kBreakInId, ItemKind::Check, OptionsAction::BreakIn},
    {"Fine Tuning", kFineTuningId, ItemKind::Check, OptionsAction::FineTuning},
    {"Roofing Filter", kAnyId, ItemKind::Submenu, OptionsAction::RoofingFilter},
    {"Attenuator", kAnyId, ItemKind::Submenu, OptionsAction::Attenuator},
    {"IPO (Preamp)", kAnyId, ItemKind::Submenu, OptionsAction::Preamp},
    {"AGC", kAnyId, ItemKind::Submenu, OptionsAction::Agc},
    kSeparatorRow,
    kSeparatorRow,
    {"Active App Group", kAnyId, ItemKind::Submenu, OptionsAction::ActiveAppGroup},
}};

// One item of a submenu of choices, of which one is marked.
struct SubmenuRow {
    std::string label;
    int id;
    std::string help;
};

// The rows of a submenu of choices (Band, Mouse Wheel Freq. Step, Roofing Filter,
// Attenuator, IPO (Preamp), AGC); empty for any other action.
std::vector<SubmenuRow> SubmenuRows(OptionsAction action);

// The wheel-step row checked when the menu is built: the initial step.
int InitialWheelStepRow();

// The Radio Server submenu, in order.
inline constexpr std::array<std::string_view, 2> kRadioServerItems{"Stop Server", "Start Server"};

}  // namespace mainwindow
