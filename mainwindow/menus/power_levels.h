#pragma once

#include <array>
#include <string>

// The Power menu: one item per output power.
namespace mainwindow {

inline constexpr std::array<int, 6> kPowerWatts{5, 10, 25, 50, 75, 100};

// "25 Watts".
std::string PowerLabel(int watts);
// "PC025".
std::string PowerCommand(int watts);

}  // namespace mainwindow
