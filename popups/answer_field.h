#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "popups/popup_radio.h"

// The values a slider popup reads when it opens, each from a query answer at a fixed position.
namespace popups {

// A number a popup reads: the query, the length its answer must have at least, the position
// the number starts at, the value when there is none, and the range the value is limited to
// (the range of its slider).
struct AnswerField {
    const char* query;
    std::size_t minLength;
    std::size_t position;
    std::int32_t fallback;
    std::int32_t minimum;
    std::int32_t maximum;
};

// The field's value in an answer already had, limited to its range.
std::int32_t FieldValue(const AnswerField& field, std::string_view answer);
// Queries the field and reads it, limited to its range.
std::int32_t ReadField(PopupRadio& radio, const AnswerField& field);

// A switch query's answer (CO00, CO02: the command and four digits) says on: its last
// character is "1". An empty answer, a failed query, says nothing is on.
bool SwitchAnswerOn(std::string_view answer);

// A switch read as a number (BP00, PR0): on when the answer holds a number other than 0 at
// `position`; a missing, short or unreadable answer is off.
bool ReadNumberSwitch(PopupRadio& radio, std::string_view query, std::size_t position);

}  // namespace popups
