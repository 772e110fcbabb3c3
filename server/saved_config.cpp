#include "server/saved_config.h"

#include <fstream>
#include <iterator>

#include "platform/executable_path.h"
#include "platform/regular_file.h"
#include "platform/utf8_path.h"
#include "server/log.h"
#include "server/port_settings.h"

namespace capstan {
namespace {

constexpr const char* kConfigFileName = "radio_server.json";
// The file is written the same on every platform, with the line ends of its first home.
constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string ExeDirectory() {
    const std::string path = platform::ExecutablePath();
    const std::size_t cut = path.rfind(platform::kPathSeparator);
    return cut == std::string::npos ? path : path.substr(0, cut);
}

std::string ConfigFilePath() {
    return ExeDirectory() + platform::kPathSeparator + kConfigFileName;
}

std::string SavedConfigText(const std::string& port, int baud, const std::string& bytesize,
                            const std::string& parityWord, const std::string& stopbits) {
    const std::string lines[] = {
        "{",
        "  \"cat\": {",
        "    \"port\": \"" + JsonEscaped(port) + "\",",
        "    \"baud\": " + std::to_string(baud) + ",",
        "    \"bytesize\": \"" + bytesize + "\",",
        "    \"parity\": \"" + parityWord + "\",",
        "    \"stopbits\": \"" + stopbits + "\"",
        "  }",
        "}",
    };
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

void SaveConfig(const std::string& port, int baud, const std::string& bytesize,
                const std::string& parityWord, const std::string& stopbits) {
    const std::string path = ConfigFilePath();
    const std::string text = SavedConfigText(port, baud, bytesize, parityWord, stopbits);
    // Written beside the file and renamed over it: a kill on the way leaves the old file whole,
    // never an empty or cut one that the next start could not read.
    platform::FileReplacement replacement(path, ".tmp");
    bool written = false;
    {
        std::ofstream file(platform::PathFromUtf8(replacement.NewPath()),
                           std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        written = static_cast<bool>(file);
    }
    if (!written || !replacement.Commit()) {
        LogErr("[radio_server] Could not save config to " + path);
    }
}

std::string LoadSavedConfig() {
    std::ifstream file(platform::PathFromUtf8(ConfigFilePath()), std::ios::binary);
    if (!file) {
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace capstan
