#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "popups/radio_port.h"

namespace popup_test {

// One exchange of a controller with the link: "send IS00+0000" or "ask IS0", with the pause
// flag as it stood then.
struct Exchange {
    std::string what;
    bool paused = false;

    bool operator==(const Exchange&) const = default;
};

inline void PrintTo(const Exchange& exchange, std::ostream* out) {
    *out << exchange.what << (exchange.paused ? " (paused)" : "");
}

// A stand-in link for the popups' controllers: it answers each query with the frame of the
// table (empty text, a failed query, for one it does not hold) and notes every exchange.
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
    std::vector<Exchange> exchanges;
    bool paused = false;
};

}  // namespace popup_test
