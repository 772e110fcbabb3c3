/*
 * Converts between slider or switch positions and the text of the radio's "EX" menu commands,
 * using the two tables from the header. Formatting turns a position into the text the page shows
 * or the digits sent to the radio. Parsing turns an answer or a stored command back into a
 * position clamped to the row's range. ReadStoredMenuSetting accepts a stored command only when
 * its menu is in a table and its value has exactly the digit shape the radio takes; CommandFor
 * then rebuilds the command from the parsed setting.
 */
#include "configdialog/radio_menu_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/decimal_text.h"

namespace configdialog {

namespace {

// "EX" and the six menu digits come before the value.
constexpr std::size_t kValueStart = 8;

std::string Printed(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::optional<int> ValueIn(std::string_view text) {
    // Text of kValueStart characters or fewer ends before any value, for example a bare
    // "EX010413".
    if (text.size() <= kValueStart) {
        return std::nullopt;
    }
    return core::ParseDecimalInt(text.substr(kValueStart));
}

// How many digits the radio takes for a value, and whether a sign comes first.
struct ValueShape {
    std::size_t digits;
    bool sign;
};

// Delay and Shift leave the switch and share the four-digit shape. So does a value outside the
// enum.
ValueShape ShapeOf(MenuKind kind) {
    switch (kind) {
        case MenuKind::Level:
            return {3, false};
        case MenuKind::Gain:
            return {2, true};
        case MenuKind::LowCut:
        case MenuKind::HighCut:
            return {2, false};
        case MenuKind::Delay:
        case MenuKind::Shift:
            break;
    }
    return {4, false};
}

// For Gain, "+05" drops its sign and leaves two digits, so it passes. "5", "05" and "+5" fail.
bool HasShape(std::string_view value, ValueShape shape) {
    if (shape.sign) {
        if (value.empty() || (value.front() != '+' && value.front() != '-')) {
            return false;
        }
        value.remove_prefix(1);
    }
    return value.size() == shape.digits && std::all_of(value.begin(), value.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

}  // namespace

std::string FormatMenuValue(std::size_t row, int value) {
    switch (kRadioMenuSliders.at(row).kind) {
        case MenuKind::Level:
            return Printed("%d", value);
        case MenuKind::Gain:
            return Printed("%+d", value);
        case MenuKind::LowCut:
            // Position 1 shows 100 Hz and position 19 shows 1000 Hz. For HighCut, position 1 shows
            // 700 Hz and position 67 shows 4000 Hz.
            return value == 0 ? "Off" : Printed("%d Hz", 50 * value + 50);
        case MenuKind::HighCut:
            return value == 0 ? "Off" : Printed("%d Hz", 50 * value + 650);
        case MenuKind::Delay:
            // Position 15 shows 300 ms.
            return Printed("%d ms", 20 * value);
        case MenuKind::Shift:
            return Printed("%d Hz", 10 * value);
    }
    return "---";
}

std::string FormatMenuDigits(std::size_t row, int value) {
    switch (kRadioMenuSliders.at(row).kind) {
        case MenuKind::Level:
            return Printed("%03d", value);
        case MenuKind::Gain:
            // The sign counts toward the width of 3, so -3 gives "-03" and 5 gives "+05".
            return Printed("%+03d", value);
        case MenuKind::LowCut:
        case MenuKind::HighCut:
            return Printed("%02d", value);
        case MenuKind::Delay:
            // Delay and Shift send the real milliseconds or hertz rather than the position. Delay
            // 15 sends "0300", and Shift 300 sends "3000".
            return Printed("%04d", 20 * value);
        case MenuKind::Shift:
            return Printed("%04d", 10 * value);
    }
    return Printed("%d", value);
}

int ParseMenuAnswer(std::size_t row, std::string_view text) {
    const RadioMenuSlider& slider = kRadioMenuSliders.at(row);
    const std::optional<int> number = ValueIn(text);
    if (!number) {
        return slider.min;
    }
    int value = *number;
    if (slider.kind == MenuKind::Delay) {
        // This undoes the scaling in FormatMenuDigits. "0300" for a Delay row gives position 15.
        // Integer division drops remainders, so 310 also gives 15.
        value /= 20;
    } else if (slider.kind == MenuKind::Shift) {
        value /= 10;
    }
    return std::clamp(value, slider.min, slider.max);
}

int ParseSwitchAnswer(std::size_t row, std::string_view text) {
    // Every switch table has at least two choices, so last is at least 1 and the clamp range is
    // valid.
    const int last = static_cast<int>(kRadioMenuSwitches.at(row).choices.size()) - 1;
    return std::clamp(ValueIn(text).value_or(0), 0, last);
}

std::string SliderCommand(std::size_t row, int value) {
    return MenuQuery(kRadioMenuSliders.at(row).menu) + FormatMenuDigits(row, value);
}

std::string SwitchCommand(std::size_t row, int index) {
    return MenuQuery(kRadioMenuSwitches.at(row).menu) + std::to_string(index);
}

std::string MenuQuery(std::string_view menu) {
    return "EX" + std::string(menu);
}

std::optional<StoredMenuSetting> ReadStoredMenuSetting(std::string_view command) {
    if (command.size() <= kValueStart || command.substr(0, 2) != "EX") {
        return std::nullopt;
    }
    // The six characters after "EX" name the menu. Everything from kValueStart onward is the
    // value.
    const std::string_view menu = command.substr(2, kValueStart - 2);
    const std::string_view value = command.substr(kValueStart);
    for (std::size_t row = 0; row < kRadioMenuSliders.size(); ++row) {
        const RadioMenuSlider& slider = kRadioMenuSliders[row];
        if (slider.menu == menu) {
            // The shape check is stricter than ParseMenuAnswer. A value it would still read
            // leniently is refused here, so a stored value is either taken whole or not at all.
            if (!HasShape(value, ShapeOf(slider.kind))) {
                return std::nullopt;
            }
            // The whole command is passed on because ParseMenuAnswer skips the first kValueStart
            // characters itself.
            return StoredMenuSetting{false, row, ParseMenuAnswer(row, command)};
        }
    }
    for (std::size_t row = 0; row < kRadioMenuSwitches.size(); ++row) {
        if (kRadioMenuSwitches[row].menu == menu) {
            // A switch value is one digit. It is clamped afterwards, so "9" on a two-choice switch
            // becomes index 1.
            if (!HasShape(value, {1, false})) {
                return std::nullopt;
            }
            return StoredMenuSetting{true, row, ParseSwitchAnswer(row, command)};
        }
    }
    return std::nullopt;
}

std::string CommandFor(const StoredMenuSetting& setting) {
    return setting.isSwitch ? SwitchCommand(setting.row, setting.value)
                            : SliderCommand(setting.row, setting.value);
}

}  // namespace configdialog
