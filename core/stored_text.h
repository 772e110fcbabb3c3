#pragma once

#include <string>
#include <string_view>

namespace core {

// A text read from the configuration database as UTF-8 for the windows. A database written on
// Windows holds its texts in the ANSI code page: a text that is valid UTF-8 stays as it is, any
// other is read in the system's ANSI code page (on Windows) or byte by byte as Windows-1252, so
// it is never shown empty.
std::string DecodeStoredText(std::string_view bytes);

// What the windows write to the database for a UTF-8 text: on Windows the text in the ANSI code
// page, as other programs there read it, unless that would lose a character or read back as
// another text; then, and on Linux, the UTF-8 text. DecodeStoredText gives the text back.
std::string EncodeStoredText(const std::string& text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace core
