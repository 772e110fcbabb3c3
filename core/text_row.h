#pragma once

#include <map>
#include <string>

namespace core {

// One database row as the configuration store returns it: column name to value text.
using TextRow = std::map<std::string, std::string>;

}  // namespace core
