#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the radio server is: the host chosen by hand wins over the configuration's host, and
// the port text of the configuration is read leniently.
namespace mainwindow {

// remoteHost when it is not empty, else configHost.
std::string ServerHost(std::string_view remoteHost, std::string_view configHost);

// True when the host, ASCII letters lower-cased and nothing trimmed, is one of
// kLocalHostNames.
bool IsLocalHostName(std::string_view host);

// The port a stored port text names: a decimal number in the manner of strtol (leading blanks
// and a sign allowed, reading stops at the first non-digit); kDefaultServerPort when it holds
// no number or one outside 1..65535.
int ParsePortText(std::string_view text);

// A port the operator typed: only decimal digits, naming 1..65535; none for anything else.
std::optional<int> ParseTypedPort(std::string_view text);

// The "--port" value for a locally started server: the configured port when it differs from
// the server's default, so that the server listens where the bar connects.
std::optional<int> ServerPortArgument(std::string_view portText);

// "Not connected to radio_server at host:port" with the port text as stored.
std::string NotConnectedText(std::string_view host, std::string_view portText);

}  // namespace mainwindow
