#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "server/serial_ports.h"

namespace capstan {

struct RadioServer;

// Timings and bounds of one radio exchange.
inline constexpr int kCatIdleLimitMs = 500;  // an answer ends after this long without a byte
inline constexpr int kCatDrainStepMs = 10;   // one-byte reads that throw stray bytes away
inline constexpr int kCatRetryPauseMs = 50;  // pause before a query's second attempt
// One exchange holds the CAT mutex at most about this long, whatever the radio sends.
inline constexpr int kCatExchangeLimitMs = 2500;
// An answer this long without its ";" is no answer: the attempt has failed.
inline constexpr std::size_t kCatMaxAnswer = 1024;
// The longest CAT command a client may have written to the radio; a longer message cannot be
// one and is refused without touching the radio.
inline constexpr std::size_t kMaxCatCommand = 256;

// One radio exchange under the CAT mutex: stray bytes drained, the command written with its
// ";", and for a query the answer read up to ";" (a second attempt when the first got nothing
// or "?"). The radio's answer to a read begins with the whole query, its parameters included,
// so a frame that does not begin with the query's whole text (and is not "?") belongs to an
// earlier exchange: it is dropped and the read goes on. An answer over kCatMaxAnswer bytes without
// ";" fails the attempt, and the whole exchange ends after kCatExchangeLimitMs.
//
// Gives the answer without ";" (also a partial one of this command cut off by the idle limit),
// "?" when both attempts failed, and an empty text for a set command or a closed port. A read
// or write that finds the device gone closes the port, with one line on standard error, and
// gives an empty text.
std::string CatTransact(CatPort& cat, std::string_view command);
std::string CatTransact(RadioServer& server, std::string_view command);

}  // namespace capstan
