#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "heard.h"
#include "popups/radio_port.h"

namespace popup_test {

// A stand-in link for the popups' controllers: it answers each query with the frame of the
// table (empty text, a failed query, for one it does not hold) and notes every exchange as
// "ask IS0" or "send IS00+0000".
class RecordingPort : public popups::RadioPort {
public:
    using Answers = std::map<std::string, std::string, std::less<>>;

    explicit RecordingPort(Answers answers = {}) : answers(std::move(answers)) {}

    std::string Query(std::string_view command) override {
        exchanges.push_back({"ask " + std::string(command), paused});
        const auto found = answers.find(command);
        return found == answers.end() ? std::string() : found->second;
    }
    void Send(std::string_view command) override {
        exchanges.push_back({"send " + std::string(command), paused});
    }
    void SetPollPaused(bool value) override { paused = value; }

    Answers answers;
    std::vector<Heard> exchanges;
    bool paused = false;
};

}  // namespace popup_test
