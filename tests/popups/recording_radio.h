#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "heard.h"
#include "popups/popup_radio.h"

namespace popup_test {

// Query answers by command.
using Answers = std::map<std::string, std::string, std::less<>>;

// A radio for the controllers' tables: queries answered from a map (empty text for the rest,
// as for a failed query) and every call heard with the poll pause as it stood then, a query
// as "?" and the command, a send as the command.
class RecordingRadio : public popups::PopupRadio {
public:
    explicit RecordingRadio(Answers answers = {}) : answers(std::move(answers)) {}

    std::string Query(std::string_view command) override {
        std::string query("?");
        query += command;
        heard.push_back({query, paused});
        const auto found = answers.find(command);
        return found == answers.end() ? std::string() : found->second;
    }
    void Send(std::string_view command) override {
        heard.push_back({std::string(command), paused});
    }
    void SetPollPaused(bool value) override { paused = value; }

    Answers answers;
    std::vector<Heard> heard;
    bool paused = false;
};

}  // namespace popup_test
