#pragma once

#include <string>

namespace core {

// The per-user settings in ".halyard.json" in the home directory. Used on the UI thread only;
// whoever assigns a member calls Save. Load and Save report failure by returning false and never
// throw.
class UserSettings {
public:
    static UserSettings& Instance();

    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    // False when the file cannot be read or is no regular file of at most 1 MiB (a FIFO, a link
    // to a device, anything larger): the members keep their values. Otherwise every member takes
    // the file's value or its default, whatever the content.
    bool Load();
    // Replaces the whole file. The new text goes to a file beside it first, so a failed write
    // leaves the old settings in place; it keeps the old file's mode, and through a symbolic
    // link the file it points to is replaced, not the link.
    bool Save() const;
    // The user's home folder (on Windows the profile folder) joined with ".halyard.json", UTF-8;
    // empty when there is no home folder. Read anew at each call.
    static std::string FilePath();

    std::string database_path;  // UTF-8
    int last_config_key = -1;   // -1: the newest entry
    int speech_processor_preset = 1;
    int monitor_index = 0;
    std::string remote_host;  // empty: the configuration's host applies

private:
    UserSettings() = default;
    ~UserSettings() = default;
};

}  // namespace core
