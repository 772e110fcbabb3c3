#pragma once

#include <string>
#include <string_view>

#include "server/serial_ports.h"

namespace capstan {

struct RadioServer;

// Timings of one radio exchange.
inline constexpr int kCatIdleLimitMs = 500;  // an answer ends after this long without a byte
inline constexpr int kCatDrainStepMs = 10;   // one-byte reads that throw stray bytes away
inline constexpr int kCatRetryPauseMs = 50;  // pause before a query's second attempt

// One radio exchange under the CAT mutex: stray bytes drained, the command written with its
// ";", and for a query the answer read up to ";" (a second attempt when the first got nothing
// or "?"). Gives the answer without ";" (also a partial one cut off by the idle limit), "?"
// when both attempts failed, and an empty text for a set command or a closed port.
std::string CatTransact(CatPort& cat, std::string_view command);
std::string CatTransact(RadioServer& server, std::string_view command);

}  // namespace capstan
