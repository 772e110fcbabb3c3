/*
 * Works out the server's host and port from the entered and stored texts, and formats the
 * not-connected message. The host is chosen by a plain emptiness test, and both port readers go
 * through ParseTypedPort.
 */
#include "mainwindow/server_address.h"

#include <algorithm>
#include <charconv>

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

std::optional<int> ParseTypedPort(std::string_view text) {
    // The digit check comes first because from_chars would take a leading minus. A number too
    // large for int fails with an error, and 0 or anything above 65535 is refused, so "00080"
    // gives 80 and "70000" gives none.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return value;
}

int ParsePortText(std::string_view text) {
    return ParseTypedPort(text).value_or(kDefaultServerPort);
}

std::optional<int> ServerPortArgument(std::string_view portText) {
    const int port = ParsePortText(portText);
    if (port == kDefaultServerPort) {
        return std::nullopt;
    }
    return port;
}

std::string NotConnectedText(std::string_view host, int port) {
    std::string text(kNotConnectedFormat);
    const auto hostAt = text.find("%s");
    // The search for the second "%s" starts after the inserted host, so a "%s" inside the host
    // name is never replaced by the port.
    text.replace(hostAt, 2, host);
    text.replace(text.find("%s", hostAt + host.size()), 2, std::to_string(port));
    return text;
}

}  // namespace mainwindow
