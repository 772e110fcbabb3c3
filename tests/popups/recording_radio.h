#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "popups/popup_radio.h"

namespace popup_test {

// A call a controller made on the radio: a query as "?" and the command, a send as the
// command, with the poll pause as it stood then.
struct Call {
    std::string text;
    bool paused = false;

    bool operator==(const Call&) const = default;
};

inline void PrintTo(const Call& call, std::ostream* out) {
    *out << call.text << (call.paused ? " (paused)" : "");
}

using Answers = std::map<std::string, std::string>;

// A radio for the controllers' tables: queries answered from a map (empty text for the rest,
// as for a failed query) and every call recorded.
class RecordingRadio : public popups::PopupRadio {
public:
    explicit RecordingRadio(Answers answers = {}) : answers(std::move(answers)) {}

    std::string Query(const std::string& command) override {
        calls.push_back({"?" + command, paused});
        const auto found = answers.find(command);
        return found == answers.end() ? std::string() : found->second;
    }
    void Send(const std::string& command) override { calls.push_back({command, paused}); }
    void SetPollPaused(bool value) override { paused = value; }

    Answers answers;
    std::vector<Call> calls;
    bool paused = false;
};

}  // namespace popup_test
