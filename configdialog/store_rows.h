#pragma once

#include <string>

#include "core/config_store.h"

namespace configdialog {

// A column of a row the store returned; empty text when the row lacks it.
inline std::string ColumnText(const core::ConfigRow& row, const std::string& name) {
    const auto found = row.find(name);
    return found == row.end() ? std::string() : found->second;
}

}  // namespace configdialog
