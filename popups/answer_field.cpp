/*
 * Reads slider values from query answers through AnswerNumber, limiting each to its field's range,
 * and reads switch states from answers.
 */
#include "popups/answer_field.h"

#include <algorithm>

#include "popups/answer_number.h"

namespace popups {

std::int32_t FieldValue(const AnswerField& field, std::string_view answer) {
    const std::int32_t value =
        AnswerNumber(answer, field.minLength, field.position, field.fallback);
    // The fallback is clamped too; std::clamp needs minimum not above maximum.
    return std::clamp(value, field.minimum, field.maximum);
}

std::int32_t ReadField(PopupRadio& radio, const AnswerField& field) {
    return FieldValue(field, radio.Query(field.query));
}

bool SwitchAnswerOn(std::string_view answer) {
    return !answer.empty() && answer.back() == '1';
}

bool ReadNumberSwitch(PopupRadio& radio, std::string_view query, std::size_t position) {
    // Requiring position + 1 characters makes the answer reach the number; a missing number gives
    // 0, which is off.
    return AnswerNumber(radio.Query(query), position + 1, position, 0) != 0;
}

}  // namespace popups
