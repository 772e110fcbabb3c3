#pragma once

#include <cstddef>
#include <string_view>

// Which call signs the CW identification can send. The radio keys "de " and the call sign from
// its keyer message memory, which holds 50 characters; the text travels inside a ";"-framed
// command, so it must be plain printable ASCII without ";".
namespace core {

inline constexpr std::size_t kKeyerMemoryLength = 50;
inline constexpr std::string_view kCallSignIdPrefix = "de ";
inline constexpr std::size_t kMaxCallSignLength = kKeyerMemoryLength - kCallSignIdPrefix.size();

enum class CallSignCheck {
    Sendable,      // an empty call sign too: it sends nothing
    BadCharacter,  // outside printable ASCII, or ";"
    TooLong,       // "de " and the call sign overflow the keyer memory
};

CallSignCheck CheckCallSign(std::string_view callSign);

}  // namespace core
