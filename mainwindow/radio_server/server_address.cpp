/*
 * Works out where the radio server is from text. The host chosen by hand wins over the configured
 * one. A port the operator types gets a strict parse, while a stored port text gets a lenient
 * strtol-like parse that falls back to kDefaultServerPort. ServerPortArgument builds on that
 * lenient parse, and NotConnectedText fills the status-line format with the host and the raw port
 * text.
 */
#include "mainwindow/radio_server/server_address.h"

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
    // The digit check comes first because it rejects what from_chars would read or skip, such as
    // "-1", "+80" or " 80".
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects 0 and values such as "65536"; a run like "99999999999" makes from_chars report out
    // of range.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return value;
}

int ParsePortText(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Empty or all-blank text gives the default port.
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) {
        return kDefaultServerPort;
    }
    bool negative = false;
    // "+80" reads 80, while "-80" reads its digits and is then refused.
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digits = at;
    long value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        // Anything past the range stays past it without overflowing.
        value = std::min(value * 10 + (text[at] - '0'), 100000L);
    }
    // No digit after any sign, as in "+" or "abc", also gives the default.
    if (at == digits || negative) {
        return kDefaultServerPort;
    }
    // Exponent form: the digits, an optional fraction, then e or E, a sign and a digit.
    std::size_t rest = at;
    // Trace of "1.0e+20": value 1, ".0" skipped, then 'e', '+' and the digit '2' give the default.
    // "80.5" and "80e" still give 80.
    if (rest < text.size() && text[rest] == '.') {
        for (++rest; rest < text.size() && isDigit(text[rest]); ++rest) {
        }
    }
    if (rest < text.size() && (text[rest] == 'e' || text[rest] == 'E')) {
        ++rest;
        if (rest < text.size() && (text[rest] == '+' || text[rest] == '-')) {
            ++rest;
        }
        if (rest < text.size() && isDigit(text[rest])) {
            return kDefaultServerPort;
        }
    }
    return value >= 1 && value <= 65535 ? static_cast<int>(value) : kDefaultServerPort;
}

std::optional<int> ServerPortArgument(std::string_view portText) {
    const int port = ParsePortText(portText);
    // A port equal to the default needs no argument, and neither does any text ParsePortText falls
    // back on, such as "abc".
    if (port == kDefaultServerPort) {
        return std::nullopt;
    }
    return port;
}

std::string NotConnectedText(std::string_view host, std::string_view portText) {
    std::string text(kNotConnectedFormat);
    // The search for the second %s starts past the inserted host, so a "%s" inside the host is not
    // taken for the port's place.
    const auto hostAt = text.find("%s");
    text.replace(hostAt, 2, host);
    text.replace(text.find("%s", hostAt + host.size()), 2, portText);
    return text;
}

}  // namespace mainwindow
