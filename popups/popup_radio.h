#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The radio as the slider popups' controllers reach it, so that what a popup asks and sends,
// and whether polling is paused as it sends, is tested without a window or a link.
namespace popups {

class PopupRadio {
public:
    virtual ~PopupRadio() = default;
    // The answer frame without ";", the command's echo included; empty on any failure.
    virtual std::string Query(const std::string& command) = 0;
    // A set command, not waited for; whether it arrived is not known.
    virtual void Send(const std::string& command) = 0;
    // RadioLink::pollPaused: one plain flag, so clearing it ends anyone's pause.
    virtual void SetPollPaused(bool paused) = 0;
};

// A switch query's answer (CO00, CO02: the command and four digits) says on: its last
// character is "1". An empty answer, a failed query, says nothing is on.
bool SwitchAnswerOn(std::string_view answer);

// Sends the commands in order with polling paused around them, as the popups' buttons do.
void SendPaused(PopupRadio& radio, std::initializer_list<std::string> commands);

// A number a popup reads when it opens: the query, the length its answer must have at least,
// the position the number starts at, the value when there is none, and the range the value is
// limited to (the range of its slider).
struct AnswerField {
    const char* query;
    std::size_t minLength;
    std::size_t position;
    std::int32_t fallback;
    std::int32_t minimum;
    std::int32_t maximum;
};

// Queries the field and reads it, limited to its range.
std::int32_t ReadField(PopupRadio& radio, const AnswerField& field);

// The value text or command of a slider value in a printf format that takes one int.
std::string Printed(const char* format, int value);

}  // namespace popups
