#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the radio server is: the host chosen by hand wins over the configuration's host, and
// the port text of the configuration is read once, for the connection and the status line alike.
namespace mainwindow {

// remoteHost when it is not empty, else configHost.
std::string ServerHost(std::string_view remoteHost, std::string_view configHost);

// True when the host, ASCII letters lower-cased and nothing trimmed, is one of
// kLocalHostNames.
bool IsLocalHostName(std::string_view host);

// A port the operator typed: only decimal digits, naming 1..65535; none for anything else.
std::optional<int> ParseTypedPort(std::string_view text);

// The port a stored port text names, read as strtol reads a decimal number (leading blanks and
// a sign allowed, reading stops at the first character that is no digit); kDefaultServerPort
// when the text starts with no number or the number is outside 1..65535. A number too large
// for the column's integers comes back from SQLite as a real such as "1.0e+20": a text in
// exponent form counts as out of range.
int ParsePortText(std::string_view text);

// The "--port" value for a locally started server: the configured port when it differs from
// the server's default, so that the server listens where the bar connects.
std::optional<int> ServerPortArgument(std::string_view portText);

// "Not connected to radio_server at host:port" with the port text as it is stored, whatever
// port it dials.
std::string NotConnectedText(std::string_view host, std::string_view portText);

}  // namespace mainwindow
