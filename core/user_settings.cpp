/*
 * Keeps five user settings in a small hand-written JSON file in the home folder. Load reads the
 * file, extracts each key with the lenient scanners and only then assigns the members; Save builds
 * the full text and writes it through a file replacement committed at the end. Both report failure
 * as false rather than by exception.
 */
#include "core/user_settings.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "core/settings_json.h"
#include "platform/home_folder.h"
#include "platform/regular_file.h"
#include "platform/utf8_path.h"

namespace core {

namespace {

constexpr const char* kFileName = ".halyard.json";
// Seven short lines; anything larger is not this file.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// The file is the same on every platform: CR LF after every line, written by hand.
constexpr std::string_view kLineEnd = "\r\n";

// Line("monitor_index", "0", true) gives four spaces, "monitor_index": 0, a comma and CR LF; the
// last key passes false so no comma comes before the closing brace.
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

}  // namespace

UserSettings& UserSettings::Instance() {
    static UserSettings instance;
    return instance;
}

std::string UserSettings::FilePath() {
    // Any exception while finding the home folder or converting the path becomes empty text, which
    // Load and Save treat as failure.
    try {
        const std::string home = platform::UserHomeFolder();
        if (home.empty()) {
            return {};
        }
        return platform::Utf8FromPath(platform::PathFromUtf8(home) / kFileName);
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
        const std::optional<std::string> text = platform::ReadRegularFile(path, kMaxFileBytes);
        if (!text) {
            return false;
        }

        std::string databasePath = JsonStringOrEmpty(ExtractJsonValue(*text, "database_path"));
        // A missing or unreadable key takes its default here (-1, 1, 0, or empty text) and
        // replaces the member's value; because members are assigned only after every read, an
        // exception leaves them all as they were.
        const int lastConfigKey = ParseIntOr(ExtractJsonValue(*text, "last_config_key"), -1);
        const int speechPreset = ParseIntOr(ExtractJsonValue(*text, "speech_processor_preset"), 1);
        const int monitorIndex = ParseIntOr(ExtractJsonValue(*text, "monitor_index"), 0);
        std::string remoteHost = JsonStringOrEmpty(ExtractJsonValue(*text, "remote_host"));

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
    try {
        const std::string path = FilePath();
        if (path.empty()) {
            return false;
        }
        std::string text = "{";
        text += kLineEnd;
        text += Line("database_path", JsonStringOrNull(database_path), true);
        // -1 is written as null, which ParseIntOr maps back to -1 on load; empty strings likewise
        // go out as null and read back empty.
        text += Line("last_config_key", JsonIntOrNull(last_config_key, -1), true);
        text += Line("speech_processor_preset", std::to_string(speech_processor_preset), true);
        text += Line("monitor_index", std::to_string(monitor_index), true);
        text += Line("remote_host", JsonStringOrNull(remote_host), false);
        text += "}";
        text += kLineEnd;

        platform::FileReplacement replacement(path, ".tmp");
        {
            // Binary mode keeps the CR LF endings as built, where text mode on Windows would add
            // another CR.
            std::ofstream out(platform::PathFromUtf8(replacement.NewPath()),
                              std::ios::binary | std::ios::trunc);
            if (!out) {
                return false;
            }
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // Closing inside the block flushes the data, so the check after it also catches a
            // failed write, and the file is closed before Commit.
            out.close();
            if (!out) {
                return false;
            }
        }
        return replacement.Commit();
    } catch (...) {
        return false;
    }
}

}  // namespace core
