#pragma once

#include <string>

namespace platform {

// The system's text for an error code (an errno value; on Windows a GetLastError or
// WSAGetLastError code), followed by the number: "Too many open files (24)".
std::string SystemErrorText(int code);

}  // namespace platform
