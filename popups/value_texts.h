#pragma once

#include <string>
#include <string_view>

// Texts the slider popups show for their switches and values, and the printf formatting their
// labels and commands are written with.
namespace popups {

// A value label or command of a slider value in a printf format that takes one int:
// Printed("BP01%03d", 7) is "BP01007".
std::string Printed(const char* format, int value);

// A toggle's text: "Rx Clar  ON " (two blanks before ON and one after, so that both states are
// about as wide) or "Rx Clar OFF".
std::string OnOffLabel(std::string_view name, bool on);

// "%+d Hz": +510 Hz, -20 Hz, +0 Hz.
std::string SignedHzText(int hz);

// "%d Hz": 2400 Hz.
std::string HzText(int hz);

}  // namespace popups
