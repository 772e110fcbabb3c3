#pragma once

#include <string>

namespace mainwindow {

// The configuration document of the configuration entry in use, read from the configuration
// store; runs on the connect worker while the UI thread may use the store too.
std::string BuildServerConfigJson();

}  // namespace mainwindow
