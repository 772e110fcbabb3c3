#include "mainwindow/database_change.h"

#include <filesystem>
#include <system_error>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "mainwindow/entry_text.h"
#include "platform/process.h"

namespace mainwindow {

namespace {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Opens the database in use again after the store was closed for a change that did not
// happen. Opening alone would make its newest entry current.
void Reopen(const std::string& path, int entry) {
    core::ConfigStore& store = core::ConfigStore::Instance();
    store.Open(path);
    store.currentEntry = entry;
}

// The store is open on `path`: its newest entry is used from now on, here and at the next
// start.
void AdoptDatabase(const std::string& path) {
    core::ConfigStore& store = core::ConfigStore::Instance();
    core::UserSettings& settings = core::UserSettings::Instance();
    const int entry = store.GetMaxEntry();
    store.currentEntry = entry;
    settings.database_path = path;
    settings.last_config_key = entry;
    settings.Save();
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The copy of the source beside the target, or an empty path when it could not be made.
fs::path CopyBeside(const fs::path& source, const fs::path& target) {
    fs::path temporary = target;
    temporary += ".import-tmp";
    std::error_code error;
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
    if (error) {
        RemoveQuietly(temporary);
        return {};
    }
    return temporary;
}

bool RenameOver(const fs::path& temporary, const fs::path& target) {
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        RemoveQuietly(temporary);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> DatabaseSwitchTarget(std::string_view entry) {
    std::string path = TrimTrailingSpace(entry);
    if (path.empty() || path == core::UserSettings::Instance().database_path) {
        return std::nullopt;
    }
    return path;
}

bool SwitchDatabase(const std::string& path) {
    core::ConfigStore& store = core::ConfigStore::Instance();
    const std::string previous = core::UserSettings::Instance().database_path;
    const int entry = store.currentEntry;
    // Open closes the old connection under the same lock, so no worker's call finds the store
    // closed in between.
    if (store.Open(path)) {
        AdoptDatabase(path);
        return true;
    }
    Reopen(previous, entry);
    return false;
}

bool ImportTargetExists(const std::string& target) {
    return platform::IsRegularFile(target);
}

bool IsDatabaseInUse(const std::string& path) {
    const std::string& inUse = core::UserSettings::Instance().database_path;
    if (path == inUse) {
        return true;
    }
    std::error_code error;
    return fs::equivalent(PathFromUtf8(path), PathFromUtf8(inUse), error) && !error;
}

ImportResult ImportDatabase(const std::string& source, const std::string& target) {
    core::ConfigStore& store = core::ConfigStore::Instance();
    const std::string inUse = core::UserSettings::Instance().database_path;
    const int entry = store.currentEntry;
    try {
        const bool replacesInUse = IsDatabaseInUse(target);
        store.Close();

        const fs::path targetPath = PathFromUtf8(target);
        const fs::path temporary = CopyBeside(PathFromUtf8(source), targetPath);
        bool copied = !temporary.empty();
        if (copied && replacesInUse) {
            // The program goes on with the copy, so it must open before it replaces the
            // database that works.
            copied = store.Open(Utf8(temporary));
            store.Close();
            if (!copied) {
                RemoveQuietly(temporary);
            }
        }
        if (copied) {
            copied = RenameOver(temporary, targetPath);
        }
        if (!copied) {
            Reopen(inUse, entry);
            return ImportResult::Failed;
        }
        if (!replacesInUse) {
            Reopen(inUse, entry);
            return ImportResult::Copied;
        }
        if (!store.Open(inUse)) {
            return ImportResult::Failed;
        }
        AdoptDatabase(inUse);
        return ImportResult::ReplacedInUse;
    } catch (...) {  // out of memory
        Reopen(inUse, entry);
        return ImportResult::Failed;
    }
}

}  // namespace mainwindow
