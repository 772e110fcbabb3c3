/*
 * Accepts a call sign when every character is printable ASCII other than ";" and it fits the keyer
 * memory after "de ". Characters are checked first, so an overlong call sign with a bad character
 * reports BadCharacter.
 */
#include "core/call_sign.h"

#include <algorithm>

namespace core {

CallSignCheck CheckCallSign(std::string_view callSign) {
    const bool printable = std::all_of(callSign.begin(), callSign.end(),
                                       [](char c) { return c >= ' ' && c <= '~' && c != ';'; });
    if (!printable) {
        return CallSignCheck::BadCharacter;
    }
    if (callSign.size() > kMaxCallSignLength) {
        return CallSignCheck::TooLong;
    }
    return CallSignCheck::Sendable;
}

}  // namespace core
