#include "popups/popup_radio.h"

#include <algorithm>
#include <cstdio>

#include "popups/answer_number.h"

namespace popups {

bool SwitchAnswerOn(std::string_view answer) {
    return !answer.empty() && answer.back() == '1';
}

void SendPaused(PopupRadio& radio, std::initializer_list<std::string> commands) {
    radio.SetPollPaused(true);
    for (const std::string& command : commands) {
        radio.Send(command);
    }
    radio.SetPollPaused(false);
}

std::int32_t ReadField(PopupRadio& radio, const AnswerField& field) {
    const std::int32_t value =
        AnswerNumber(radio.Query(field.query), field.minLength, field.position, field.fallback);
    return std::clamp(value, field.minimum, field.maximum);
}

std::string Printed(const char* format, int value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, value);
    return length < 0 ? std::string()
                      : std::string(text, std::min<std::size_t>(length, sizeof text - 1));
}

}  // namespace popups
