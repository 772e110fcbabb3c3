#pragma once

#include <string>
#include <string_view>

namespace core {

// A text read from the configuration database as UTF-8 for the windows. A database written on
// Windows holds its texts in the Windows code page: a text that is valid UTF-8 stays as it is,
// any other is read byte by byte as Windows-1252, so it is never shown empty.
std::string DecodeStoredText(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace core
