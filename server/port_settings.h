#pragma once

#include <string>
#include <string_view>

#include "server/json_value.h"

namespace capstan {

// One serial port's settings as read from a port object of the configuration document.
struct PortSettings {
    std::string port;
    int baud = 38400;
    int bytesize = 8;
    char parity = 'N';
    float stopbits = 1.0f;
    std::string flow = "DTR";
};

// A number cut toward zero, or the leading integer of a text; the default otherwise (also for
// numbers that do not fit in 32 bits).
int JsonToInt(const JsonValue& value, int fallback);
// A number, or the leading number of a text, as a float; the default otherwise (also for
// values out of float range).
float JsonToFloat(const JsonValue& value, float fallback);
// A parity word or letter in any case ("even", "e", ...) as its letter N, E, O, M or S.
char JsonToParity(const JsonValue& value, char fallback);

// The text of a string value; empty for every other type.
std::string JsonText(const JsonValue& value);
// A port name that means "not in use": empty, or "NONE" in any case.
bool IsUnusedPortName(std::string_view name);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Settings of a port object: baud only from a number, the place's defaults for the rest.
PortSettings ReadPortSettings(const JsonValue& object, int defaultBaud, float defaultStopbits);
PortSettings ParsePortSettings(const JsonValue& object, int defaultBaud);

// "none", "even", "odd", "mark" or "space".
std::string ParityWord(char parity);
// "2" from 1.9 on, "1.5" from 1.4 on, else "1".
std::string StopBitsText(float stopbits);

// A text for a JSON string: '"' and '\' get a backslash before them (the server's reader
// takes a backslash as quoting the next character, so the text reads back as it was).
std::string JsonEscaped(std::string_view text);

// The "PORTS" reply text: the TCP port alone while no CAT port has opened (empty name). The
// port name is escaped.
std::string BuildPortsJson(int tcpPort, const std::string& portName, int baud,
                           const std::string& bytesize, const std::string& parityWord,
                           const std::string& stopbits);

}  // namespace capstan
