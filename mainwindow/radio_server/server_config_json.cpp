/*
 * Builds the JSON configuration document for the radio server. Each serial port row becomes an
 * object with port, baud, bytesize, parity, stopbits and flow. ComposeServerConfigJson gathers the
 * main ports under the member names of kPortJsonKeys and the external groups keyed by group
 * number. Rows are string maps, so a missing column reads as empty and falls back to a default.
 * ServerTakesConfig and ConfigTooLargeText compare the finished document's size with
 * kMaxServerConfigBytes.
 */
#include "mainwindow/radio_server/server_config_json.h"

#include <map>

#include "mainwindow/ascii_lower.h"

namespace mainwindow {
namespace {

// An empty stored value counts as missing: an empty data_bits gives "8".
std::string ValueOrDefault(const core::TextRow& row, const std::string& column,
                           const char* fallback) {
    std::string value = MapValueOrEmpty(row, column);
    return value.empty() ? std::string(fallback) : value;
}

// "baud" is the one bare number of the document: only digits may go out unquoted (without
// leading zeros, which JSON does not allow); anything else would break the document.
std::string BaudNumber(const std::string& stored) {
    // Values such as "", "9600 " or "-1" fall back to 38400.
    if (stored.empty() || stored.find_first_not_of("0123456789") != std::string::npos) {
        return "38400";
    }
    // "009600" becomes "9600", and an all-zero value such as "000" becomes "0".
    const auto first = stored.find_first_not_of('0');
    return first == std::string::npos ? "0" : stored.substr(first);
}

}  // namespace

std::string JsonQuote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case ';':
                quoted += "\\u003b";
                break;
            default:
                quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

bool ServerTakesConfig(std::string_view document) {
    // The count is the document's bytes; a document of exactly kMaxServerConfigBytes is taken.
    return document.size() <= kMaxServerConfigBytes;
}

std::string ConfigTooLargeText(std::size_t documentBytes) {
    return "Ports and app groups not sent: the configuration document has " +
           std::to_string(documentBytes) + " bytes, Capstan takes at most " +
           std::to_string(kMaxServerConfigBytes);
}

std::string ParityName(std::string_view value) {
    const std::string lower = AsciiLower(value);
    // Lower-casing first makes "E" and "e" both give "even". An unknown value such as "X" passes
    // through as "x".
    if (lower.empty() || lower == "n") {
        return "none";
    }
    if (lower == "e") {
        return "even";
    }
    if (lower == "o") {
        return "odd";
    }
    if (lower == "m") {
        return "mark";
    }
    if (lower == "s") {
        return "space";
    }
    return lower;
}

std::string MapValueOrEmpty(const core::TextRow& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

std::string BuildPortJson(const core::TextRow& row) {
    const std::string port = MapValueOrEmpty(row, "port_name");
    // An empty result means no port, and callers skip it. Other casings such as "none" still go
    // out as a port.
    if (port.empty() || port == "NONE" || port == "None") {
        return {};
    }
    std::string json = "{\"port\":" + JsonQuote(port);
    json += ",\"baud\":" + BaudNumber(MapValueOrEmpty(row, "baud_rate"));
    json += ",\"bytesize\":" + JsonQuote(ValueOrDefault(row, "data_bits", "8"));
    json += ",\"parity\":" + JsonQuote(ParityName(MapValueOrEmpty(row, "parity")));
    json += ",\"stopbits\":" + JsonQuote(ValueOrDefault(row, "stop_bits", "1"));
    json += ",\"flow\":" + JsonQuote(ValueOrDefault(row, "signal_mode", "DTR"));
    json += '}';
    return json;
}

std::string ComposeServerConfigJson(const std::function<core::TextRow(std::string_view)>& portRow,
                                    const std::vector<core::TextRow>& groupRows,
                                    const std::vector<core::TextRow>& groupPortRows) {
    std::string json = "{\"ports\":{";
    bool first = true;
    // The order of kPortJsonKeys decides the member order, and portRow is called once per key. The
    // first flag puts commas only between written members, so skipped ports leave no stray comma.
    for (const auto& [portType, member] : kPortJsonKeys) {
        const std::string object = BuildPortJson(portRow(portType));
        if (object.empty()) {
            continue;
        }
        if (!first) {
            json += ',';
        }
        first = false;
        json += JsonQuote(member) + ':' + object;
    }
    json += "},";

    // The std::map sorts group numbers as strings, so "10" comes before "2"; a repeated group_no
    // keeps the last row's name.
    std::map<std::string, std::string> groupNames;
    for (const core::TextRow& row : groupRows) {
        auto number = row.find("group_no");
        auto name = row.find("group_name");
        if (number != row.end() && name != row.end()) {
            groupNames[number->second] = name->second;
        }
    }

    // A repeated port_type within a group keeps the last row. Ports of a group with no name row
    // are gathered but never written, because output walks groupNames only.
    std::map<std::string, std::map<std::string, std::string>> groupPorts;
    for (const core::TextRow& row : groupPortRows) {
        auto number = row.find("group_no");
        auto type = row.find("port_type");
        if (number == row.end() || type == row.end()) {
            continue;
        }
        std::string object = BuildPortJson(row);
        if (!object.empty()) {
            groupPorts[number->second][type->second] = std::move(object);
        }
    }

    json += "\"ext_groups\":{";
    first = true;
    for (const auto& [number, name] : groupNames) {
        if (!first) {
            json += ',';
        }
        first = false;
        json += JsonQuote(number) + ":{\"name\":" + JsonQuote(name);
        // The port members follow the name, in string order of port_type.
        if (auto ports = groupPorts.find(number); ports != groupPorts.end()) {
            for (const auto& [type, object] : ports->second) {
                json += ',' + JsonQuote(type) + ':' + object;
            }
        }
        json += '}';
    }
    // With no ports and no groups, the result is {"ports":{},"ext_groups":{}}.
    json += "}}";
    return json;
}

}  // namespace mainwindow
