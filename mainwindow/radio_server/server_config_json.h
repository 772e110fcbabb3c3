#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_row.h"

// The configuration document sent to the radio server with "CFG": the radio's ports and the
// app groups with their ports. It travels inside one ";"-ended frame, so no text in it may
// carry a raw ";".
namespace mainwindow {

// Port type in the ports table, member name in the document's "ports" object.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPortJsonKeys{{
    {"cat", "CAT"},
    {"ptt", "PTT"},
    {"cw", "CW"},
    {"winkey", "WinKey"},
    {"fsk", "FSK"},
}};

// A JSON string: backslash and double quote escaped, and ";" as \u003b.
std::string JsonQuote(std::string_view text);

// The document's parity word for a stored parity value ("n" or empty: none, "E": even ...).
std::string ParityName(std::string_view value);

std::string MapValueOrEmpty(const core::TextRow& row, const std::string& column);

// One port object, or empty text when the port is not in use (no name, "NONE" or "None").
// Missing values take the writer's defaults: 38400 baud, 8 data bits, 1 stop bit, flow DTR.
std::string BuildPortJson(const core::TextRow& row);

// The largest document the radio server takes. It lets at most 64 KiB of a message wait for the
// ";" that ends it and drops a client past that; the message is "CFG" and the document.
inline constexpr std::size_t kMaxServerConfigBytes = 64 * 1024 - 3;

// Whether the server takes the document: a larger one is not sent at all.
bool ServerTakesConfig(std::string_view document);

// The status line's and standard error's word on a document of that size held back.
std::string ConfigTooLargeText(std::size_t documentBytes);

// The two group queries; the one parameter is the configuration entry.
inline constexpr std::string_view kGroupNamesSql =
    "SELECT group_no, group_name FROM externals WHERE config_no = ?";
inline constexpr std::string_view kGroupPortsSql =
    "SELECT group_no, port_type, port_name, baud_rate, data_bits, parity, stop_bits, "
    "signal_mode FROM external_ports WHERE config_no = ?";

// The document from its rows: `portRow` answers one port type's row of the ports table (an
// empty row when there is none); `groupRows` and `groupPortRows` are the rows of
// kGroupNamesSql and kGroupPortsSql. Groups come in byte-wise order of their numbers' text, the
// ports of one group in byte-wise order of their type.
std::string ComposeServerConfigJson(const std::function<core::TextRow(std::string_view)>& portRow,
                                    const std::vector<core::TextRow>& groupRows,
                                    const std::vector<core::TextRow>& groupPortRows);

}  // namespace mainwindow
