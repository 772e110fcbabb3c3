#pragma once

#include <optional>
#include <string>
#include <string_view>

// Moving the program to another configuration database, and copying a database file into
// place for that (the import). The configuration store is closed and reopened in place; its
// handle lock keeps every call of a worker thread either before the close or after the reopen.
namespace mainwindow {

// The path a Change Database OK switches to: the entry without trailing white space; none when
// it is empty or, byte for byte, the database_path in use.
std::optional<std::string> DatabaseSwitchTarget(std::string_view entry);

// Moves the store to the database at `path` (created with its default rows when missing). On
// success its newest entry becomes the one in use and the user settings name both. On failure the
// previous database is opened again with the entry that was in use, and the settings stay as they
// were.
bool SwitchDatabase(const std::string& path);

// True when a file (not a folder) lies at the path.
bool ImportTargetExists(const std::string& target);
// True when the path names the database in use, by the same path or as the same file.
bool IsDatabaseInUse(const std::string& path);

enum class ImportResult {
    Failed,         // nothing changed
    Copied,         // the program goes on with its database as it was
    ReplacedInUse,  // the target was the database in use: the program now runs on the copy
};

// Copies `source` to `target`: the store is closed first, so no file is copied while SQLite
// has it open (a worker's call meanwhile gets the store's empty results), and the copy goes to a
// temporary file beside the target that is then renamed over it, so a failed copy leaves the target
// whole and a file copied onto itself survives. Then the database in use is opened again with its
// entry; when it was the target, with the copy's newest entry, which the user settings name from
// then on.
ImportResult ImportDatabase(const std::string& source, const std::string& target);

}  // namespace mainwindow
