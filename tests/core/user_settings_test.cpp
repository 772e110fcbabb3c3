// The per-user settings file: its exact bytes, the lenient reader and files it cannot use.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/settings_json.h"
#include "core/user_settings.h"
#include "platform/home_folder.h"
#include "tests/support/scratch_folder.h"
#ifndef _WIN32
#include "tests/support/process_scope.h"
#endif

namespace core_tests {
namespace {

using core::UserSettings;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// The settings file lives in the home directory, so each test points HOME at a fresh folder;
// USERPROFILE too, which names the home directory on Windows.
class SettingsFixture : public ::testing::Test {
protected:
    // Saves both variables before redirecting them so TearDown can restore them, then gives the
    // settings instance the kDefaults values so no test starts from another test's members.
    void SetUp() override {
        for (Saved& saved : saved_) {
            saved.had = wxGetEnv(saved.name, &saved.value);
        }
        PointHomeAt(home.Path());
        Reset();
    }
    // A variable that was absent before is removed rather than left pointing at the scratch
    // folder.
    void TearDown() override {
        for (const Saved& saved : saved_) {
            if (saved.had) {
                wxSetEnv(saved.name, saved.value);
            } else {
                wxUnsetEnv(saved.name);
            }
        }
    }

    static UserSettings& Settings() { return UserSettings::Instance(); }
    static void PointHomeAt(const std::filesystem::path& path) {
        for (const char* name : {"HOME", "USERPROFILE"}) {
            // Both variables get the same path, so the file lands in the scratch folder whichever
            // one the home lookup reads.
            wxSetEnv(name, wxString::FromUTF8(path.string()));
        }
    }
    static void Reset() {
        auto& s = Settings();
        s.database_path.clear();
        s.last_config_key = -1;
        s.speech_processor_preset = 1;
        s.monitor_index = 0;
        s.remote_host.clear();
    }
    std::filesystem::path SettingsFile() const { return home.Path() / ".halyard.json"; }

    // A fresh folder for each test, made the home folder by SetUp.
    ScratchFolder home;

private:
    struct Saved {
        const char* name;
        bool had = false;
        wxString value;
    };
    // Only these two are saved; the Windows home test saves HOMEDRIVE and HOMEPATH itself.
    Saved saved_[2] = {{"HOME", false, {}}, {"USERPROFILE", false, {}}};
};

using settings = SettingsFixture;

// One value for each of the five members, in the order Save writes them.
struct Values {
    std::string databasePath;
    int lastConfigKey;
    int speechPreset;
    int monitorIndex;
    std::string remoteHost;
};

void Assign(const Values& v) {
    auto& s = UserSettings::Instance();
    s.database_path = v.databasePath;
    s.last_config_key = v.lastConfigKey;
    s.speech_processor_preset = v.speechPreset;
    s.monitor_index = v.monitorIndex;
    s.remote_host = v.remoteHost;
}

void ExpectHolds(const Values& v) {
    const auto& s = UserSettings::Instance();
    EXPECT_EQ(s.database_path, v.databasePath);
    EXPECT_EQ(s.last_config_key, v.lastConfigKey);
    EXPECT_EQ(s.speech_processor_preset, v.speechPreset);
    EXPECT_EQ(s.monitor_index, v.monitorIndex);
    EXPECT_EQ(s.remote_host, v.remoteHost);
}

// Matches what Reset assigns; the -1 and the empty texts are the values Save writes as null.
const Values kDefaults = {"", -1, 1, 0, ""};

// FilePath must be .halyard.json in the home folder the fixture set.
TEST_F(settings, FilePathIsInTheHomeDirectory) {
    EXPECT_EQ(std::filesystem::path(UserSettings::FilePath()), SettingsFile());
}

#ifndef _WIN32
// The file stays where the toolkit's home folder put it before the platform layer gave it: HOME,
// else the password entry of USER or LOGNAME, else of this process's user.
TEST_F(settings, FilePathIsWhereTheToolkitsHomeFolderPutsIt) {
    using testsupport::ScopedVariable;
    using Variable = std::optional<std::string>;
    struct Case {
        const char* name;
        Variable home;
        Variable user;
        Variable logname;
    };
    const std::string folder = home.Path().string();
    const Case cases[] = {
        {"home", folder, "daemon", "bin"},
        {"home with a trailing slash", folder + "/", std::nullopt, std::nullopt},
        {"home with a doubled slash", "/tmp//halyard", std::nullopt, std::nullopt},
        {"empty home", "", "daemon", std::nullopt},
        {"user's entry", std::nullopt, "daemon", "bin"},
        {"logname's entry", std::nullopt, std::nullopt, "bin"},
        {"unknown user, logname not asked", std::nullopt, "halyard-no-such-user", "bin"},
        {"unknown logname", std::nullopt, std::nullopt, "halyard-no-such-user"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt},
    };
    // Each variable is wrapped in a unique_ptr so a case can either set it or pass std::nullopt;
    // all three end with their iteration, before the next case sets its own.
    const auto scoped = [](const char* name, const Variable& value) {
        return value ? std::make_unique<ScopedVariable>(name, *value)
                     : std::make_unique<ScopedVariable>(name, std::nullopt);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto homeVariable = scoped("HOME", c.home);
        const auto userVariable = scoped("USER", c.user);
        const auto lognameVariable = scoped("LOGNAME", c.logname);
        // For every mix of HOME, USER and LOGNAME, platform::UserHomeFolder must name the same
        // folder as wxGetHomeDir.
        EXPECT_EQ(platform::UserHomeFolder(), wxGetHomeDir().utf8_string());
        // The toolkit's join drops a doubled slash: the same file.
        EXPECT_EQ(std::filesystem::path(UserSettings::FilePath()).lexically_normal(),
                  std::filesystem::path(
                      wxFileName(wxGetHomeDir(), ".halyard.json").GetFullPath().utf8_string())
                      .lexically_normal());
    }
}
#endif

#ifdef _WIN32
// The toolkit itself as the judge: HOME, else HOMEDRIVE with HOMEPATH, else USERPROFILE, as
// wxGetHomeDir takes them (wxSetEnv sets the variables for both readers).
TEST_F(settings, FilePathIsWhereTheToolkitsHomeFolderPutsIt) {
    struct Case {
        const char* name;
        const char* home;
        const char* drive;
        const char* path;
        const char* profile;
    };
    const Case cases[] = {
        {"home first", "C:\\msys64\\home\\op", "D:", "\\Users\\op", "C:\\Users\\op"},
        {"drive and path", nullptr, "D:", "\\Users\\op", "C:\\Users\\op"},
        {"drive alone", nullptr, "E:", nullptr, "C:\\Users\\op"},
        {"lone backslash path", nullptr, "C:", "\\", "C:\\Users\\op"},
        {"profile alone", nullptr, nullptr, nullptr, "C:\\Users\\op"},
        {"home naming the profile", "%USERPROFILE%\\msys", nullptr, nullptr, "C:\\Users\\op"},
    };
    const auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            wxUnsetEnv(name);
        } else {
            wxSetEnv(name, value);
        }
    };
    wxString drive;
    wxString path;
    // The fixture restores HOME and USERPROFILE but not these two, so they are saved here and put
    // back after the loop.
    const bool hadDrive = wxGetEnv("HOMEDRIVE", &drive);
    const bool hadPath = wxGetEnv("HOMEPATH", &path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("HOME", c.home);
        set("HOMEDRIVE", c.drive);
        set("HOMEPATH", c.path);
        set("USERPROFILE", c.profile);
        // Each case sets or unsets all four variables, so nothing carries over from the case
        // before.
        EXPECT_EQ(platform::UserHomeFolder(), wxGetHomeDir().utf8_string());
    }
    for (const auto& [name, had, value] :
         {std::tuple("HOMEDRIVE", hadDrive, drive), std::tuple("HOMEPATH", hadPath, path)}) {
        if (had) {
            wxSetEnv(name, value);
        } else {
            wxUnsetEnv(name);
        }
    }
}
#endif

// Empty text and a last_config_key of -1 become null, while a speech_processor_preset of -3 stays
// a number; backslashes are doubled and double quotes gain a backslash.
TEST_F(settings, SaveWritesSevenLinesEndingInCrLf) {
    struct Case {
        Values values;
        std::string bytes;
    };
    const Case cases[] = {
        {{"C:\\Radio\\db.sqlite", -1, 1, 0, ""},
         "{\r\n"
         "    \"database_path\": \"C:\\\\Radio\\\\db.sqlite\",\r\n"
         "    \"last_config_key\": null,\r\n"
         "    \"speech_processor_preset\": 1,\r\n"
         "    \"monitor_index\": 0,\r\n"
         "    \"remote_host\": null\r\n"
         "}\r\n"},
        {{"", 7, -3, 2, "rig \"shack\""},
         "{\r\n"
         "    \"database_path\": null,\r\n"
         "    \"last_config_key\": 7,\r\n"
         "    \"speech_processor_preset\": -3,\r\n"
         "    \"monitor_index\": 2,\r\n"
         "    \"remote_host\": \"rig \\\"shack\\\"\"\r\n"
         "}\r\n"},
    };
    // A longer file from before is replaced whole.
    WriteBytes(SettingsFile(), std::string(10000, '#'));
    // Both cases save in turn over the same file, so the second save must replace the first whole
    // as well.
    for (const Case& c : cases) {
        Assign(c.values);
        ASSERT_TRUE(Settings().Save());
        EXPECT_EQ(ReadBytes(SettingsFile()), c.bytes);
    }
    // Only the settings file remains, so a save leaves no extra file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()),
                            std::filesystem::directory_iterator()),
              1);  // nothing left beside it
}

// Each case strains the reader: a backslash before a closing quote, commas and braces inside
// texts, escaped quotes, INT_MAX and INT_MIN, and blanks or a tab at the edges of a text.
TEST_F(settings, SaveThenLoadGivesBackEveryValue) {
    const Values cases[] = {
        {"C:\\Radio\\db.sqlite", -1, 1, 0, ""},
        {"C:\\Radio\\", 3, 0, 1, "192.168.1.20"},  // a backslash just before the closing quote
        {"/home/op/a,b}c.sqlite", 0, 5, 2, "host,with}brace"},
        {"D:\\Funk\\Z\xC3\xBCrich \"alt\".db", 12, -3, 0, "::1"},
        {"\\\\server\\share\\x\\\"y", INT_MAX, INT_MIN, -1, "localhost"},
        {" leading and trailing blanks ", 1, 1, 1, "\t"},
    };
    for (const Values& v : cases) {
        SCOPED_TRACE(v.databasePath);
        Assign(v);
        ASSERT_TRUE(Settings().Save());
        // Stale values in every member, so any field Load did not set shows as "stale" or 99.
        Assign({"stale", 99, 99, 99, "stale"});
        ASSERT_TRUE(Settings().Load());
        ExpectHolds(v);
    }
}

// A quoted number or a value out of int range falls back to the default, "12abc" gives 12, and
// "C:\db\n" keeps its backslashes as written. Members that are missing or null take their defaults
// instead of keeping the stale values.
TEST_F(settings, LoadReadsWhatIsThereAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::string file;
        Values expected;
    };
    const Case cases[] = {
        {"empty object", "{}", kDefaults},
        {"null and missing",
         R"({"database_path": "a.db", "last_config_key": null})",
         {"a.db", -1, 1, 0, ""}},
        {"quoted number", R"({"last_config_key": "5", "monitor_index": "2"})", kDefaults},
        {"digits then text",
         R"({"last_config_key": 12abc, "monitor_index":  -2 })",
         {"", 12, 1, -2, ""}},
        {"out of range",
         R"({"last_config_key": 99999999999, "speech_processor_preset": -1})",
         {"", -1, -1, 0, ""}},
        {"LF, tabs, no blanks",
         "{\n\t\"database_path\":\t\"a.db\"\t,\n\t\"monitor_index\":3\n}",
         {"a.db", -1, 1, 3, ""}},
        {"unquoted and unterminated texts", R"({"database_path": C:\db, "remote_host": "rig)",
         kDefaults},
        {"a lone backslash stays", R"({"database_path": "C:\db\n"})", {"C:\\db\\n", -1, 1, 0, ""}},
        // The scanner takes a key at its first quoted occurrence, even inside an earlier value,
        // and then reads the next value it finds.
        {"key inside an earlier value",
         R"({"database_path": "a\"monitor_index", "last_config_key": 5, "monitor_index": 2})",
         {"a\"monitor_index", 5, 1, 5, ""}},
    };
    // In the last case the first quoted "monitor_index" sits inside database_path's text, and the
    // next value after it is last_config_key's 5, so monitor_index reads 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(SettingsFile(), c.file);
        Assign({"stale", 99, 99, 99, "stale"});
        ASSERT_TRUE(Settings().Load());
        ExpectHolds(c.expected);
    }
}

// Unreadable content still makes Load report success; every member takes its default and the file
// is not rewritten.
TEST_F(settings, CorruptFileLoadsDefaultsAndIsLeftAlone) {
    const std::string corrupt =
        std::string(1, '\0') + "\xff{\"database_path\": \"C:\\\\Ra" + std::string(300, '\x7f');
    WriteBytes(SettingsFile(), corrupt);
    Assign({"stale", 99, 99, 99, "stale"});
    EXPECT_TRUE(Settings().Load());
    ExpectHolds(kDefaults);
    EXPECT_EQ(ReadBytes(SettingsFile()), corrupt);
}

// Without a file, Load returns false, keeps every member and creates nothing.
TEST_F(settings, MissingFileLeavesTheMembers) {
    const Values held = {"kept.db", 4, 2, 1, "kept"};
    Assign(held);
    EXPECT_FALSE(Settings().Load());
    ExpectHolds(held);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// A FIFO would hold the start without a window, a link to a device of no end would fill the
// memory: only a regular file of at most 1 MiB is read.
TEST_F(settings, OnlyASmallRegularFileIsRead) {
    namespace fs = std::filesystem;
    const std::string valid = "{\"database_path\": \"big.db\", \"monitor_index\": 1}\r\n";
    // Exactly 1024 * 1024 bytes, the largest size that is read; the next case adds one byte.
    const std::string fullSize = valid + std::string(1024 * 1024 - valid.size(), ' ');

    struct Case {
        const char* name;
        std::function<void()> make;
        bool read;
    };
    std::vector<Case> cases = {
        {"1 MiB", [&] { WriteBytes(SettingsFile(), fullSize); }, true},
        {"1 MiB and a byte", [&] { WriteBytes(SettingsFile(), fullSize + " "); }, false},
    };
#ifndef _WIN32
    // Windows files have no FIFOs, and links there need a privilege users lack.
    const fs::path fifo = home.Path() / "fifo";
    ASSERT_TRUE(testsupport::MakeFifo(fifo));
    cases.insert(cases.end(),
                 {
                     {"a FIFO", [&] { ASSERT_TRUE(testsupport::MakeFifo(SettingsFile())); }, false},
                     {"a link to a FIFO", [&] { fs::create_symlink(fifo, SettingsFile()); }, false},
                     {"a link to /dev/zero",
                      [&] { fs::create_symlink("/dev/zero", SettingsFile()); }, false},
                 });
#endif
    // monitor_index is 0 here, so the read case's 1 shows the file was used; a successful read
    // also resets the three members the file omits to -1, 1 and empty text.
    const Values held = {"kept.db", 4, 2, 0, "kept"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, link or FIFO so make starts from nothing; removing a
        // link leaves its target in place.
        fs::remove(SettingsFile());
        c.make();
        Assign(held);
        EXPECT_EQ(Settings().Load(), c.read);
        ExpectHolds(c.read ? Values{"big.db", -1, 1, 1, ""} : held);
    }
}

// Dotfile managers keep the file elsewhere and link to it; its owner made it private.
TEST_F(settings, SaveThroughASymbolicLinkKeepsTheLinkAndTheMode) {
#ifdef _WIN32
    GTEST_SKIP() << "links need a privilege users lack on Windows, whose files have no modes";
#endif
    namespace fs = std::filesystem;
    // The link holds the relative path dotfiles/halyard.json, resolved from the home folder where
    // the link sits.
    const fs::path kept = home.Path() / "dotfiles" / "halyard.json";
    fs::create_directories(kept.parent_path());
    WriteBytes(kept, "{\"database_path\": \"old.db\"}");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(fs::path("dotfiles") / "halyard.json", SettingsFile());

    ASSERT_TRUE(Settings().Load());
    EXPECT_EQ(Settings().database_path, "old.db");
    Settings().database_path = "new.db";
    // Save must write into the target: afterwards the link still points where it did, and the
    // target holds new.db and keeps owner read and write only.
    ASSERT_TRUE(Settings().Save());

    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_EQ(fs::read_symlink(SettingsFile()), fs::path("dotfiles") / "halyard.json");
    EXPECT_NE(ReadBytes(kept).find("\"new.db\""), std::string::npos) << ReadBytes(kept);
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Nothing left beside the link or its target.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Path()), fs::directory_iterator()), 2);
    // Home holds just the link and the dotfiles folder, and that folder holds just the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()),
              1);
}

// Three homes where the file cannot be used: a missing folder, a regular file in the folder's
// place, and a folder in the file's place. There Load and Save must both fail and leave the
// members and the disk as they were.
TEST_F(settings, UnusablePlacesFailWithoutDamage) {
    const Values held = {"kept.db", 4, 2, 1, "kept"};
    const auto plainFile = home.Path() / "plain.txt";
    WriteBytes(plainFile, "keep me");

    struct Case {
        const char* name;
        std::filesystem::path homeDir;
    };
    const Case cases[] = {
        {"home is missing", home.Path() / "missing"},
        {"home is a regular file", plainFile},
        {"settings file is a folder", home.Path() / "withfolder"},
    };
    // Makes .halyard.json a folder for the third case.
    std::filesystem::create_directories(home.Path() / "withfolder" / ".halyard.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointHomeAt(c.homeDir);
        Assign(held);
        EXPECT_FALSE(Settings().Load());
        ExpectHolds(held);
        EXPECT_FALSE(Settings().Save());
    }
    // Save created neither the missing home nor a .halyard.json.tmp beside the folder, and the
    // plain file and the folder kept their contents.
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "missing"));
    EXPECT_EQ(ReadBytes(plainFile), "keep me");
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() / "withfolder" / ".halyard.json"));
    EXPECT_TRUE(std::filesystem::is_empty(home.Path() / "withfolder" / ".halyard.json"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "withfolder" / ".halyard.json.tmp"));
}

// ExtractJsonValue returns the raw text after a whole quoted key and its colon, with quotes and
// escapes included and trailing blanks and tabs cut; without a colon or a value it returns empty
// text.
TEST_F(settings, ExtractJsonValueCases) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"a": 1})", "a", "1"},
        {"{\"a\": 1 \t, \"b\": 2}", "a", "1"},  // trailing blank and tab removed
        {R"({"a":"x, y}"})", "a", R"("x, y}")"},
        {R"({"a": "say \"hi\"", "b": 2})", "a", R"("say \"hi\"")"},
        {R"({"a": "C:\\", "b": "z"})", "a", R"("C:\\")"},
        {R"({"a": "open)", "a", R"("open)"},
        {"{\"a\":\r\n\t 7\r\n}", "a", "7"},
        {R"({"a" 1})", "a", ""},    // no colon after the key
        {R"({"ab": 1})", "a", ""},  // only whole quoted keys match
        {R"({"a": )", "a", ""},     // nothing after the colon
        {R"({"a": null})", "a", "null"},
        {R"({"b": "x", "a": 2})", "a", "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ExtractJsonValue(c.text, c.key), c.expected) << c.text;
    }
}

// ParseIntOr accepts leading blanks, a sign and leading digits, and returns the fallback -7 for
// null, quoted text, no digits or anything outside int, such as 2147483648.
TEST_F(settings, ParseIntOrCases) {
    struct Case {
        const char* raw;
        int expected;
    };
    const Case cases[] = {
        {"", -7},
        {"null", -7},
        {"42", 42},
        {" \t42", 42},
        {"+5", 5},
        {"-5", -5},
        {"12abc", 12},
        {"abc", -7},
        {"\"5\"", -7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", -7},
        {"-2147483649", -7},
        {"99999999999999999999", -7},
        {"nullx", -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ParseIntOr(c.raw, -7), c.expected) << c.raw;
    }
}

// JsonEscape escapes only backslash and double quote; JsonIntOrNull writes null only when the
// value equals its second argument.
TEST_F(settings, WriterHelpers) {
    EXPECT_EQ(core::JsonEscape(R"(C:\a "b")"), R"(C:\\a \"b\")");
    EXPECT_EQ(core::JsonEscape("tab\tand/slash"), "tab\tand/slash");  // nothing else escaped
    EXPECT_EQ(core::JsonStringOrNull(""), "null");
    EXPECT_EQ(core::JsonStringOrNull("x"), "\"x\"");
    EXPECT_EQ(core::JsonIntOrNull(-1, -1), "null");
    EXPECT_EQ(core::JsonIntOrNull(0, -1), "0");
    EXPECT_EQ(core::JsonIntOrNull(-12, -1), "-12");
}

}  // namespace
}  // namespace core_tests
