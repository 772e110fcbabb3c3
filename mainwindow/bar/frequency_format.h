#pragma once

#include <cstdint>
#include <string>

namespace mainwindow {

// The bar's readout form: MHz, kHz and Hz groups as "%3lld,%03lld,%03lld"; "---" for 0 or less.
std::string FormatFrequency(std::int64_t hz);

}  // namespace mainwindow
