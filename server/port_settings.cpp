/*
 * Converts the JSON values of port objects into typed serial settings, and turns settings back
 * into text for replies. The Json* converters never throw: a wrong type, unreadable text or an
 * out-of-range number gives the caller's fallback. ReadPortSettings therefore builds a complete
 * PortSettings from any object, absent members included. One parity table serves both reading and
 * ParityWord.
 */
#include "server/port_settings.h"

#include <cmath>
#include <limits>

#include "server/ascii_case.h"
#include "server/text_number.h"

namespace capstan {
namespace {

// A parity word or letter and the letter it stands for.
struct ParityName {
    std::string_view word;
    std::string_view letter;
    char code;
};

constexpr ParityName kParityNames[] = {
    {"none", "n", 'N'}, {"even", "e", 'E'},  {"odd", "o", 'O'},
    {"mark", "m", 'M'}, {"space", "s", 'S'},
};

}  // namespace

// Numbers are truncated toward zero, e.g. 9600.9 gives 9600 and -1.5 gives -1. Infinities, NaN and
// values outside int give the fallback. Text goes through LeadingInt.
int JsonToInt(const JsonValue& value, int fallback) {
    if (value.IsNumber()) {
        const double truncated = std::trunc(value.number);
        if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
            truncated > std::numeric_limits<int>::max()) {
            return fallback;
        }
        return static_cast<int>(truncated);
    }
    if (value.IsString()) {
        return LeadingInt(value.text).value_or(fallback);
    }
    return fallback;
}

// NaN and magnitudes beyond the largest float give the fallback; other numbers are narrowed to
// float.
float JsonToFloat(const JsonValue& value, float fallback) {
    if (value.IsNumber()) {
        const double number = value.number;
        if (std::isnan(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return fallback;
        }
        return static_cast<float>(number);
    }
    if (value.IsString()) {
        return LeadingFloat(value.text).value_or(fallback);
    }
    return fallback;
}

// Matching happens after lower-casing, so "Even", "E" and "e" all give 'E'; any other text gives
// the fallback.
char JsonToParity(const JsonValue& value, char fallback) {
    if (!value.IsString()) {
        return fallback;
    }
    const std::string lowered = LowerCased(value.text);
    for (const ParityName& name : kParityNames) {
        if (lowered == name.word || lowered == name.letter) {
            return name.code;
        }
    }
    return fallback;
}

std::string JsonText(const JsonValue& value) {
    return value.IsString() ? value.text : "";
}

// Strings of different lengths differ at once; otherwise each byte is compared after LowerAscii.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsUnusedPortName(std::string_view name) {
    return name.empty() || EqualsIgnoringCase(name, "NONE");
}

PortSettings ReadPortSettings(const JsonValue& object, int defaultBaud, float defaultStopbits) {
    PortSettings settings;
    settings.port = JsonText(object.Get("port"));
    // Baud is taken only from a JSON number, so a quoted "9600" falls back to the default, unlike
    // bytesize and stopbits, which also read text.
    settings.baud = object.Contains("baud") && object.Get("baud").IsNumber()
                        ? JsonToInt(object.Get("baud"), defaultBaud)
                        : defaultBaud;
    // Without these members the port gets 8 data bits and no parity.
    settings.bytesize = JsonToInt(object.Get("bytesize"), 8);
    settings.parity = JsonToParity(object.Get("parity"), 'N');
    settings.stopbits = JsonToFloat(object.Get("stopbits"), defaultStopbits);
    const std::string flow = JsonText(object.Get("flow"));
    // An empty or absent "flow" keeps the flow that PortSettings starts with.
    if (!flow.empty()) {
        settings.flow = flow;
    }
    return settings;
}

PortSettings ParsePortSettings(const JsonValue& object, int defaultBaud) {
    return ReadPortSettings(object, defaultBaud, 1.0f);
}

// A code not in the table gives "none".
std::string ParityWord(char parity) {
    for (const ParityName& name : kParityNames) {
        if (name.code == parity) {
            return std::string(name.word);
        }
    }
    return "none";
}

// The thresholds sit below each value: 1.5 gives "1.5", 2.0 gives "2", and anything under 1.4, 0
// included, gives "1".
std::string StopBitsText(float stopbits) {
    if (stopbits >= 1.9f) {
        return "2";
    }
    if (stopbits >= 1.4f) {
        return "1.5";
    }
    return "1";
}

// Only quotes and backslashes are escaped; control characters pass through as they are.
std::string JsonEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

// Without a port name only the TCP port appears, e.g. 7000 gives {"tcp_port":7000}. Only the port
// name is escaped. Baud goes out as a number, while bits, parity and stop bits go out as quoted
// text.
std::string BuildPortsJson(int tcpPort, const std::string& portName, int baud,
                           const std::string& bytesize, const std::string& parityWord,
                           const std::string& stopbits) {
    std::string json = "{\"tcp_port\":" + std::to_string(tcpPort);
    if (!portName.empty()) {
        json += ",\"com\":\"" + JsonEscaped(portName) + "\",\"baud\":" + std::to_string(baud) +
                ",\"bits\":\"" + bytesize + "\",\"parity\":\"" + parityWord + "\",\"stopbits\":\"" +
                stopbits + "\"";
    }
    json += "}";
    return json;
}

}  // namespace capstan
