#pragma once

#include <optional>
#include <string>
#include <string_view>

// Moving the program to another configuration database, and copying a database file into
// place for that (the import). When the database in use changes, the configuration store is
// closed and reopened in place; its handle lock keeps every call of a worker thread either before
// the close or after the reopen.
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

// Copies `source` to `target`. The copy goes to a temporary file beside the target that is then
// renamed over it, so a failed copy leaves the target whole and a file copied onto itself
// survives; through a symbolic link the file it points to is replaced, with its mode, and the
// link stays. Onto any other file than the database in use the store stays open all along (the
// database in use as the source is copied inside a transaction, so no write is half in the
// copy). Onto the database in use the store is closed while the file is copied, and the copy
// must open as a database before it replaces the one in use; the store then runs on the copy
// with its newest entry, which the user settings name from then on.
ImportResult ImportDatabase(const std::string& source, const std::string& target);

}  // namespace mainwindow
