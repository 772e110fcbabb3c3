#pragma once

#include <string>

namespace capstan_test {

// A port object of the configuration document; `extra` is appended inside the braces.
inline std::string PortJson(const std::string& port, const std::string& extra = "") {
    return "{\"port\":\"" + port + "\"" + (extra.empty() ? "" : "," + extra) + "}";
}

}  // namespace capstan_test
