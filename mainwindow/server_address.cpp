#include "mainwindow/server_address.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "mainwindow/ascii_lower.h"
#include "mainwindow/bar_tables.h"

namespace mainwindow {

std::string ServerHost(std::string_view remoteHost, std::string_view configHost) {
    return std::string(remoteHost.empty() ? configHost : remoteHost);
}

bool IsLocalHostName(std::string_view host) {
    const std::string lower = AsciiLower(host);
    return std::find(kLocalHostNames.begin(), kLocalHostNames.end(), lower) !=
           kLocalHostNames.end();
}

int ParsePortText(std::string_view text) {
    const std::string copy(text);
    const char* start = copy.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < 1 || value > 65535) {
        return kDefaultServerPort;
    }
    return static_cast<int>(value);
}

std::optional<int> ServerPortArgument(std::string_view portText) {
    const int port = ParsePortText(portText);
    if (port == kDefaultServerPort) {
        return std::nullopt;
    }
    return port;
}

std::string NotConnectedText(std::string_view host, std::string_view portText) {
    std::string text(kNotConnectedFormat);
    const auto hostAt = text.find("%s");
    text.replace(hostAt, 2, host);
    text.replace(text.find("%s", hostAt + host.size()), 2, portText);
    return text;
}

}  // namespace mainwindow
