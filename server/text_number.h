#pragma once

#include <optional>
#include <string_view>

namespace capstan {

// The leading decimal integer of a text, read the way std::stoi reads it: leading white space
// skipped, an optional sign, trailing characters ignored. Empty when there are no digits or
// the value does not fit in 32 bits.
std::optional<int> LeadingInt(std::string_view text);

// The leading floating-point number of a text, read the way std::stof reads it. Empty when
// there is no number or it is out of float range.
std::optional<float> LeadingFloat(std::string_view text);

}  // namespace capstan
