#pragma once

#include <array>
#include <string_view>

namespace capstan {

// CAT commands of the FTdx10 that expect an answer, compared whole and with case.
inline constexpr std::array<std::string_view, 83> kQueryCommands = {
    "AC",   "AG0", "AO",  "AV",  "BC0", "BC1", "BI",  "BP00", "BP01", "BP10", "BY",  "CN00",
    "CN10", "CS",  "CT0", "CT1", "DA",  "DT0", "DT1", "FA",   "FB",   "FN",   "FS",  "FT",
    "GT0",  "ID",  "IF",  "IS0", "KP",  "KR",  "KS",  "KY",   "LK",   "LM0",  "MC",  "MD0",
    "MD1",  "MG",  "ML0", "ML1", "MS",  "MX",  "NA0", "NB0",  "NB1",  "NL0",  "NR0", "NR1",
    "OI",   "OS0", "OS1", "PA0", "PA1", "PB0", "PC",  "PL",   "PR0",  "PR1",  "PS",  "RA0",
    "RF0",  "RG0", "RL0", "RM0", "RM5", "RS",  "RT",  "SC",   "SD",   "SF0",  "SF1", "SH0",
    "SH1",  "SM0", "SQ0", "ST",  "TS",  "TX",  "VD",  "VG",   "VS",   "VX",   "XT",
};

// Queries that carry a parameter, matched against the whole command (ECMAScript syntax).
inline constexpr std::string_view kQueryCommandPattern =
    R"(CF[01]0[01]|CO[01][0-3]|EM[01][0-5]|KM[1-5]|MR0\d\d|MT0\d\d|RI[0-5]|SS0[0-8]|EX\d{6})";

// True when the command (without ";") is a query: it gets a second attempt and an "ERR"
// answer when it fails, while a set command is written once and never answered.
bool IsQueryCommand(std::string_view command);

}  // namespace capstan
