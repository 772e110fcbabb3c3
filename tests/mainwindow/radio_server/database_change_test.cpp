// Changing the radio server and the configuration database over real files: what is saved,
// what is refused, and that a failed change leaves the program where it was.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <stop_token>
#include <thread>

#include "core/radio_link.h"
#include "core/user_settings.h"
#include "mainwindow/radio_server/database_change.h"
#include "mainwindow/radio_server/server_change.h"
#include "platform/utf8_path.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/store_fixture.h"
#include "tests/support/wait_until.h"

namespace mainwindow {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The store open on a database the user settings name, and a settings file of its own.
class ChangeTest : public testsupport::OpenStoreFixture {
protected:
    void SetUp() override {
        setenv("HOME", folder.Path().c_str(), 1);
        OpenStoreFixture::SetUp();
        settings().last_config_key = -1;
        ASSERT_TRUE(settings().Save());
    }

    static core::UserSettings& settings() { return core::UserSettings::Instance(); }

    // What a later start would read.
    static std::string SavedSettings() { return ReadBytes(core::UserSettings::FilePath()); }

    // Makes a database file with `entries` configuration entries and a marker call sign, and
    // leaves the store open on the one in use again with its entry.
    std::string MakeDatabase(const std::string& name, int entries, const std::string& marker) {
        const std::string path = folder.File(name);
        const int entry = Store().currentEntry;
        EXPECT_TRUE(Store().Open(path));
        for (int i = 1; i < entries; ++i) {
            Sql("INSERT INTO configuration DEFAULT VALUES");
        }
        Sql("UPDATE configuration SET call_sign = ?", {marker});
        EXPECT_TRUE(Store().Open(dbPath));
        Store().currentEntry = entry;
        return path;
    }

    static std::string Marker() { return Scalar("SELECT call_sign FROM configuration LIMIT 1"); }
};

using ChangeServerTest = ChangeTest;

TEST_F(ChangeServerTest, InvalidPortsSaveNothing) {
    const std::string before = SavedSettings();
    for (const char* port : {"0", "65536", "12a", "", "  ", "-5", "4532x"}) {
        EXPECT_EQ(ChangeServer("radio.local", port), ServerChange::InvalidPort)
            << '"' << port << '"';
    }
    // No host: nothing is looked at, not even the port.
    EXPECT_EQ(ChangeServer("", "5000"), ServerChange::Ignored);
    EXPECT_EQ(ChangeServer(" \t ", "abc"), ServerChange::Ignored);
    EXPECT_EQ(Store().GetConfig("radio_com_host", "-"), "localhost");
    EXPECT_EQ(Store().GetConfig("radio_com_port", "-"), "4532");
    EXPECT_EQ(settings().remote_host, "");
    EXPECT_EQ(SavedSettings(), before);
}

TEST_F(ChangeServerTest, SavesTheTrimmedEntriesAndDropsTheLink) {
    EXPECT_EQ(CurrentServerEntries().host, "localhost");
    EXPECT_EQ(CurrentServerEntries().port, "4532");

    testsupport::ScriptedPeer peer([](testsupport::ScriptedPeer&, const std::string&) {});
    core::RadioLink& link = core::RadioLink::Instance();
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    link.StartPolling();

    EXPECT_EQ(ChangeServer("  radio.local \t", "65535 "), ServerChange::Changed);
    EXPECT_EQ(Store().GetConfig("radio_com_host", "-"), "  radio.local");
    EXPECT_EQ(Store().GetConfig("radio_com_port", "-"), "65535");
    EXPECT_EQ(settings().remote_host, "  radio.local");
    EXPECT_NE(SavedSettings().find("\"remote_host\": \"  radio.local\""), std::string::npos);
    EXPECT_EQ(CurrentServerEntries().host, "  radio.local");
    EXPECT_EQ(CurrentServerEntries().port, "65535");
    // The worker stops the polling, which closes the link for the next connect.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !link.connected.load(); }));
    EXPECT_TRUE(peer.WaitForDisconnect());
    link.StopPolling();
    settings().remote_host.clear();
}

// Host and port go into the database and the host into the settings file together. A file that
// refuses the host leaves the database as it was, with no second write to it that could be
// refused in turn; a database that cannot commit (another program is reading it) leaves the
// file as it was.
TEST_F(ChangeServerTest, ARefusedHalfLeavesBothAsTheyWere) {
    const fs::path settingsFile = platform::PathFromUtf8(core::UserSettings::FilePath());
    struct Case {
        const char* fault;
        std::function<ServerChange()> change;
    };
    const Case cases[] = {
        {"the settings file and then the database refuse",
         [&] {
             fs::remove(settingsFile);
             fs::create_directory(settingsFile);  // a folder holds its name
             RefuseRowsAfter("configuration", "UPDATE", 1);
             const ServerChange result = ChangeServer("radio.local", "5000");
             StopRefusing();
             fs::remove(settingsFile);
             EXPECT_TRUE(settings().Save());
             return result;
         }},
        {"the database cannot commit",
         [&] {
             testsupport::HeldLock reader(dbPath, testsupport::HeldLock::Kind::Reading);
             return ChangeServer("radio.local", "5000");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const Content stored = DatabaseContent();
        const std::string saved = SavedSettings();
        EXPECT_EQ(c.change(), ServerChange::NotSaved);
        EXPECT_EQ(ChangesSince(stored), std::vector<std::string>{});
        EXPECT_EQ(SavedSettings(), saved);
        EXPECT_EQ(settings().remote_host, "");
        EXPECT_EQ(CurrentServerEntries().host, "localhost");
        EXPECT_EQ(CurrentServerEntries().port, "4532");
    }
}

using ChangeDatabaseTest = ChangeTest;

TEST_F(ChangeDatabaseTest, SwitchTargetIsATrimmedOtherPath) {
    EXPECT_EQ(DatabaseSwitchTarget(""), std::nullopt);
    EXPECT_EQ(DatabaseSwitchTarget(" \t"), std::nullopt);
    EXPECT_EQ(DatabaseSwitchTarget(dbPath), std::nullopt);
    EXPECT_EQ(DatabaseSwitchTarget(dbPath + "  \n"), std::nullopt);
    EXPECT_EQ(DatabaseSwitchTarget(" /tmp/other.db "), " /tmp/other.db");
}

TEST_F(ChangeDatabaseTest, SwitchUsesTheNewestEntryFromNowOn) {
    const std::string other = MakeDatabase("other.sqlite", 3, "OTHER");
    Store().currentEntry = 1;
    ASSERT_TRUE(SwitchDatabase(other));
    EXPECT_EQ(Marker(), "OTHER");
    EXPECT_EQ(Store().currentEntry, 3);
    EXPECT_EQ(settings().database_path, other);
    EXPECT_EQ(settings().last_config_key, 3);
    ASSERT_TRUE(settings().Load());
    EXPECT_EQ(settings().database_path, other);
    EXPECT_EQ(settings().last_config_key, 3);

    // A path where no file is yet gets a new database with its default rows.
    const std::string fresh = folder.File("fresh.sqlite");
    ASSERT_TRUE(SwitchDatabase(fresh));
    EXPECT_EQ(Count("mode"), "18");
    EXPECT_EQ(settings().last_config_key, 1);
    EXPECT_EQ(Store().currentEntry, 1);
}

TEST_F(ChangeDatabaseTest, FailedSwitchGoesOnWithTheOldDatabaseAndEntry) {
    Sql("UPDATE configuration SET call_sign = 'OLD'");
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Store().currentEntry = 1;  // chosen at start-up, though entry 2 is newer
    const std::string before = SavedSettings();
    for (const std::string& path : {folder.File("missing/db.sqlite"), folder.Path().string()}) {
        EXPECT_FALSE(SwitchDatabase(path)) << path;
        EXPECT_EQ(Marker(), "OLD");
        EXPECT_EQ(Store().currentEntry, 1);
        EXPECT_EQ(settings().database_path, dbPath);
        EXPECT_EQ(SavedSettings(), before);
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

TEST_F(ChangeDatabaseTest, ImportCopiesAndGoesOnWithTheDatabaseInUse) {
    const std::string source = MakeDatabase("source.sqlite", 1, "SOURCE");
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Store().currentEntry = 1;
    const std::string target = folder.File("target.sqlite");
    WriteBytes(target, "an older file");

    EXPECT_TRUE(ImportTargetExists(target));
    EXPECT_FALSE(IsDatabaseInUse(target));
    EXPECT_EQ(ImportDatabase(source, target), ImportResult::Copied);
    EXPECT_EQ(ReadBytes(target), ReadBytes(source));
    EXPECT_FALSE(fs::exists(target + ".import-tmp"));
    // Still the database in use, with its entry.
    EXPECT_EQ(Marker(), "");
    EXPECT_EQ(Store().currentEntry, 1);
    EXPECT_EQ(settings().database_path, dbPath);

    // A file onto itself stays whole.
    const std::string copied = ReadBytes(target);
    EXPECT_EQ(ImportDatabase(target, target), ImportResult::Copied);
    EXPECT_EQ(ReadBytes(target), copied);

    // The database in use as the source: copied while closed, so the copy holds its rows.
    Sql("UPDATE configuration SET call_sign = 'IN USE'");
    const std::string backup = folder.File("backup.sqlite");
    EXPECT_FALSE(ImportTargetExists(backup));
    EXPECT_EQ(ImportDatabase(dbPath, backup), ImportResult::Copied);
    ASSERT_TRUE(SwitchDatabase(backup));
    EXPECT_EQ(Marker(), "IN USE");
}

// A worker's statements go on through an import to any other path: the store is neither closed
// nor reopened (a TEMP table lives only as long as its connection).
TEST_F(ChangeDatabaseTest, ImportToAnotherPathLeavesTheStoreOpen) {
    Sql("CREATE TEMP TABLE live (x)");
    Sql("INSERT INTO live VALUES (1)");
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Store().currentEntry = 1;
    // Large enough that the copy takes a while.
    const std::string big = folder.File("big.sqlite");
    WriteBytes(big, std::string(16 * 1024 * 1024, 'x'));

    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::jthread worker([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            ++(Scalar("SELECT x FROM live") == "1" ? answered : failed);
        }
    });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return answered > 0; }));

    struct Case {
        const char* name;
        std::string source;
        std::string target;
        ImportResult result;
    };
    const Case cases[] = {
        {"another file", big, folder.File("copy.sqlite"), ImportResult::Copied},
        {"the database in use as the source", dbPath, folder.File("backup.sqlite"),
         ImportResult::Copied},
        {"a copy that fails", folder.File("nowhere.sqlite"), folder.File("none.sqlite"),
         ImportResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportDatabase(c.source, c.target), c.result);
        const int before = answered;
        EXPECT_TRUE(testsupport::WaitUntil([&] { return answered > before; }));
        EXPECT_EQ(failed, 0);
    }
    worker = {};
    EXPECT_EQ(Scalar("SELECT x FROM live"), "1");
    EXPECT_EQ(Store().currentEntry, 1);
    EXPECT_EQ(ReadBytes(folder.File("copy.sqlite")), ReadBytes(big));
    EXPECT_EQ(ReadBytes(folder.File("backup.sqlite")), ReadBytes(dbPath));
}

// Dotfile managers and shared folders link to a database: the import writes where the link
// points, with that file's mode, and the link stays a link.
TEST_F(ChangeDatabaseTest, ImportOntoASymbolicLinkWritesItsTarget) {
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions(); };
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    const std::string source = MakeDatabase("source.sqlite", 2, "SOURCE");
    fs::create_directory(folder.Path() / "shared");
    const fs::path kept = folder.Path() / "shared" / "kept.sqlite";
    WriteBytes(kept, "an older file");
    fs::permissions(kept, kPrivate);
    const std::string link = folder.File("kept-link.sqlite");
    fs::create_symlink(fs::path("shared") / "kept.sqlite", link);

    EXPECT_TRUE(ImportTargetExists(link));
    EXPECT_FALSE(IsDatabaseInUse(link));
    EXPECT_EQ(ImportDatabase(source, link), ImportResult::Copied);
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("shared") / "kept.sqlite");
    EXPECT_EQ(ReadBytes(kept), ReadBytes(source));
    EXPECT_EQ(mode(kept), kPrivate);
    EXPECT_EQ(Marker(), "");

    // Through a link to the database in use, the program goes on with the copy.
    fs::permissions(dbPath, kPrivate);
    const std::string inUseLink = folder.File("in-use-link.sqlite");
    fs::create_symlink("halyard.sqlite", inUseLink);
    EXPECT_TRUE(IsDatabaseInUse(inUseLink));
    EXPECT_EQ(ImportDatabase(source, inUseLink), ImportResult::ReplacedInUse);
    ASSERT_TRUE(fs::is_symlink(inUseLink));
    EXPECT_EQ(fs::read_symlink(inUseLink), fs::path("halyard.sqlite"));
    EXPECT_EQ(Marker(), "SOURCE");
    EXPECT_EQ(Store().currentEntry, 2);
    EXPECT_EQ(mode(dbPath), kPrivate);
    EXPECT_EQ(settings().database_path, dbPath);

    // Nothing left beside the links or their targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()),
              1);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".import-tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(ChangeDatabaseTest, ImportOntoTheDatabaseInUseRunsOnTheCopy) {
    const std::string source = MakeDatabase("source.sqlite", 2, "SOURCE");
    // The entry names the same file by another spelling.
    const std::string sameFile = (folder.Path() / "." / "halyard.sqlite").string();
    EXPECT_TRUE(IsDatabaseInUse(sameFile));
    EXPECT_EQ(ImportDatabase(source, sameFile), ImportResult::ReplacedInUse);
    EXPECT_EQ(Marker(), "SOURCE");
    EXPECT_EQ(Store().currentEntry, 2);
    EXPECT_EQ(settings().database_path, dbPath);
    EXPECT_EQ(settings().last_config_key, 2);
    ASSERT_TRUE(settings().Load());
    EXPECT_EQ(settings().last_config_key, 2);
}

TEST_F(ChangeDatabaseTest, FailedImportChangesNothing) {
    Sql("UPDATE configuration SET call_sign = 'OLD'");
    Sql("INSERT INTO configuration DEFAULT VALUES");
    Store().currentEntry = 1;
    const std::string database = ReadBytes(dbPath);
    const std::string notes = folder.File("notes.txt");
    WriteBytes(notes, "not a database, but " + std::string(4096, 'x'));
    fs::create_directory(folder.Path() / "folder");

    struct Case {
        const char* name;
        std::string source;
        std::string target;
    };
    const Case cases[] = {
        {"source missing", folder.File("nowhere.sqlite"), folder.File("copy.sqlite")},
        {"target folder missing", dbPath, folder.File("missing/copy.sqlite")},
        {"target is a folder", dbPath, folder.File("folder")},
        // The program would go on with it, so it must be a database before it replaces one.
        {"no database onto the one in use", notes, dbPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportDatabase(c.source, c.target), ImportResult::Failed);
        EXPECT_EQ(Marker(), "OLD");
        EXPECT_EQ(Store().currentEntry, 1);
        EXPECT_EQ(settings().last_config_key, -1);
        EXPECT_EQ(ReadBytes(dbPath), database);
        EXPECT_FALSE(fs::exists(c.target + ".import-tmp"));
    }
    EXPECT_TRUE(fs::is_directory(folder.Path() / "folder"));
    EXPECT_FALSE(fs::exists(folder.Path() / "copy.sqlite"));
    EXPECT_FALSE(ImportTargetExists(folder.File("folder")));
}

}  // namespace
}  // namespace mainwindow
