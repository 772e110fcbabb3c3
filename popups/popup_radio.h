#pragma once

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
    virtual std::string Query(std::string_view command) = 0;
    // A set command, not waited for; whether it arrived is not known.
    virtual void Send(std::string_view command) = 0;
    // RadioLink::pollPaused: one plain flag, so clearing it ends anyone's pause.
    virtual void SetPollPaused(bool paused) = 0;
};

// Holds polling paused through a scope of sends and re-queries: a button's, a toggle's, the
// notch popup's opening send. A plain flag, not a count: the end of the scope ends any other
// pause as well.
class PollPause {
public:
    explicit PollPause(PopupRadio& radio);
    ~PollPause();
    PollPause(const PollPause&) = delete;
    PollPause& operator=(const PollPause&) = delete;

private:
    PopupRadio& radio;
};

// Sends the commands in order in one PollPause.
void SendPaused(PopupRadio& radio, std::initializer_list<std::string> commands);

}  // namespace popups
