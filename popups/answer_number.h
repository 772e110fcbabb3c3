#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Numbers read from the radio's answers at the fixed positions the popups know them by.
namespace popups {

// The decimal number that starts at `position` of an answer: optional leading blanks and a
// sign, then digits up to the first other character, which ends it. Nothing when there is no
// digit there (or the answer is shorter) or the value does not fit in 32 bits.
std::optional<std::int32_t> NumberAt(std::string_view answer, std::size_t position);

// The number at `position` when the answer has at least `minLength` characters and holds one
// there; otherwise `fallback`. An empty answer (a failed query) gives the fallback.
std::int32_t AnswerNumber(std::string_view answer, std::size_t minLength, std::size_t position,
                          std::int32_t fallback);

}  // namespace popups
