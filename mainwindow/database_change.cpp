#include "mainwindow/database_change.h"

#include <filesystem>
#include <system_error>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "mainwindow/entry_text.h"
#include "platform/process.h"
#include "platform/regular_file.h"

namespace mainwindow {

namespace {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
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

constexpr const char* kImportSuffix = ".import-tmp";

bool CopyFile(const std::string& source, const std::string& destination) {
    std::error_code error;
    fs::copy_file(PathFromUtf8(source), PathFromUtf8(destination),
                  fs::copy_options::overwrite_existing, error);
    return !error;
}

// The copy replaces the database in use, so the store is closed meanwhile; and since the
// program goes on with the copy, it must open before it replaces the database that works.
ImportResult ReplaceDatabaseInUse(const std::string& source, const std::string& target) {
    core::ConfigStore& store = core::ConfigStore::Instance();
    const std::string inUse = core::UserSettings::Instance().database_path;
    const int entry = store.currentEntry;
    store.Close();
    try {
        platform::FileReplacement replacement(target, kImportSuffix);
        bool copied = CopyFile(source, replacement.NewPath());
        if (copied) {
            copied = store.Open(replacement.NewPath());
            store.Close();
        }
        if (!copied || !replacement.Commit()) {
            Reopen(inUse, entry);
            return ImportResult::Failed;
        }
    } catch (...) {  // out of memory
        Reopen(inUse, entry);
        return ImportResult::Failed;
    }
    if (!store.Open(inUse)) {
        return ImportResult::Failed;
    }
    AdoptDatabase(inUse);
    return ImportResult::ReplacedInUse;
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
    try {
        if (IsDatabaseInUse(target)) {
            return ReplaceDatabaseInUse(source, target);
        }
        // Any other target: the store stays open, and the workers' statements go on.
        platform::FileReplacement replacement(target, kImportSuffix);
        bool copied = false;
        if (IsDatabaseInUse(source)) {
            // Its bytes are copied while a transaction keeps every writer off, so the copy is
            // the database as it stands, not half of a write.
            copied =
                core::ConfigStore::Instance().InTransaction([&](core::ConfigStore::Transaction&) {
                    return CopyFile(source, replacement.NewPath());
                });
        } else {
            copied = CopyFile(source, replacement.NewPath());
        }
        return copied && replacement.Commit() ? ImportResult::Copied : ImportResult::Failed;
    } catch (...) {  // out of memory
        return ImportResult::Failed;
    }
}

}  // namespace mainwindow
