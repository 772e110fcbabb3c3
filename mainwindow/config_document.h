#pragma once

#include <optional>
#include <string>

namespace mainwindow {

// The configuration document of the configuration entry in use, read from the configuration
// store; runs on the connect worker while the UI thread may use the store too. Nothing when the
// store is closed or a read failed: a document missing rows would close the server's ports.
std::optional<std::string> BuildServerConfigJson();

}  // namespace mainwindow
