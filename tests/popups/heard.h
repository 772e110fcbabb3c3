#pragma once

#include <ostream>
#include <string>

namespace popup_test {

// A command as the radio, a stand-in server or a stand-in link received it, with the pause
// flag of polling as it stood at that moment.
struct Heard {
    std::string command;
    bool pollPaused = false;

    bool operator==(const Heard&) const = default;
};

inline void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.command << (heard.pollPaused ? " (paused)" : "");
}

}  // namespace popup_test
