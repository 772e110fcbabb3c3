#include "core/user_settings.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "core/settings_json.h"

namespace core {

namespace {

constexpr const char* kFileName = ".halyard.json";

// The file is the same on every platform: CR LF after every line, written by hand.
constexpr std::string_view kLineEnd = "\r\n";

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Line(std::string_view key, const std::string& value, bool comma) {
    std::string line = "    \"";
    line += key;
    line += "\": ";
    line += value;
    if (comma) {
        line += ',';
    }
    line += kLineEnd;
    return line;
}

// The file a save replaces: where a symbolic link (dotfile managers make them) points, so the
// link stays a link. A link that leads nowhere is replaced itself.
std::filesystem::path SaveTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        std::filesystem::path target = std::filesystem::canonical(path, error);
        if (!error) {
            return target;
        }
    }
    return path;
}

// Gives the new file the mode of the one it replaces; true also when there is none yet.
bool KeepMode(const std::filesystem::path& replaced, const std::filesystem::path& fresh) {
    std::error_code error;
    const std::filesystem::file_status old = std::filesystem::status(replaced, error);
    if (!std::filesystem::exists(old)) {
        return true;
    }
    std::filesystem::permissions(fresh, old.permissions(), std::filesystem::perm_options::replace,
                                 error);
    return !error;
}

}  // namespace

UserSettings& UserSettings::Instance() {
    static UserSettings instance;
    return instance;
}

std::string UserSettings::FilePath() {
    try {
        return wxFileName(wxGetHomeDir(), kFileName).GetFullPath().utf8_string();
    } catch (...) {
        return {};
    }
}

bool UserSettings::Load() {
    try {
        const std::string path = FilePath();
        if (path.empty()) {
            return false;
        }
        std::ifstream in(PathFromUtf8(path), std::ios::binary);
        if (!in) {
            return false;
        }
        std::string text;
        char buffer[4096];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) {  // e.g. a folder of that name
            return false;
        }

        std::string databasePath = JsonStringOrEmpty(ExtractJsonValue(text, "database_path"));
        const int lastConfigKey = ParseIntOr(ExtractJsonValue(text, "last_config_key"), -1);
        const int speechPreset = ParseIntOr(ExtractJsonValue(text, "speech_processor_preset"), 1);
        const int monitorIndex = ParseIntOr(ExtractJsonValue(text, "monitor_index"), 0);
        std::string remoteHost = JsonStringOrEmpty(ExtractJsonValue(text, "remote_host"));

        database_path = std::move(databasePath);
        last_config_key = lastConfigKey;
        speech_processor_preset = speechPreset;
        monitor_index = monitorIndex;
        remote_host = std::move(remoteHost);
        return true;
    } catch (...) {
        return false;
    }
}

bool UserSettings::Save() const {
    std::filesystem::path temporary;
    try {
        const std::string path = FilePath();
        if (path.empty()) {
            return false;
        }
        std::string text = "{";
        text += kLineEnd;
        text += Line("database_path", JsonStringOrNull(database_path), true);
        text += Line("last_config_key", JsonIntOrNull(last_config_key, -1), true);
        text += Line("speech_processor_preset", std::to_string(speech_processor_preset), true);
        text += Line("monitor_index", std::to_string(monitor_index), true);
        text += Line("remote_host", JsonStringOrNull(remote_host), false);
        text += "}";
        text += kLineEnd;

        const std::filesystem::path target = SaveTarget(PathFromUtf8(path));
        temporary = target;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out) {
                temporary.clear();  // not made, so not ours to remove
                return false;
            }
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.close();
            if (!out || !KeepMode(target, temporary)) {
                std::error_code ignored;
                std::filesystem::remove(temporary, ignored);
                return false;
            }
        }
        std::error_code error;
        std::filesystem::rename(temporary, target, error);
        if (error) {
            std::filesystem::remove(temporary, error);
            return false;
        }
        return true;
    } catch (...) {
        if (!temporary.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        return false;
    }
}

}  // namespace core
