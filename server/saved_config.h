#pragma once

#include <string>

namespace capstan {

// "radio_server.json" beside the executable remembers the last CAT port that opened, so a
// restarted server reaches the radio before any client has connected.

// The executable's folder (its path cut before the last separator; a path without one whole).
std::string ExeDirectory();
std::string ConfigFilePath();
// Writes the nine lines of the file, each ended by CR LF whatever the platform, to a new file
// that replaces the old one whole. A file that cannot be written or replaced is reported on
// standard error, and the old one stays as it was.
void SaveConfig(const std::string& port, int baud, const std::string& bytesize,
                const std::string& parityWord, const std::string& stopbits);
// The text of the file that SaveConfig writes.
std::string SavedConfigText(const std::string& port, int baud, const std::string& bytesize,
                            const std::string& parityWord, const std::string& stopbits);
// The whole file, or an empty text when it cannot be opened.
std::string LoadSavedConfig();

}  // namespace capstan
