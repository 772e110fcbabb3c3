// Small files read with a bound and replaced whole, on real files, links, a FIFO and a device.
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class RegularFile : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder.Path() / name; }
    long FilesIn(const fs::path& path) const {
        return std::distance(fs::directory_iterator(path), fs::directory_iterator());
    }

    testsupport::ScratchFolder folder{"halyard-regular-file-"};
};

TEST_F(RegularFile, ReadsOnlyARegularFileWithinTheBound) {
    constexpr std::size_t kLimit = 64;
    WriteBytes(Path("small"), "{\"a\": 1}\r\n");
    WriteBytes(Path("empty"), "");
    WriteBytes(Path("full"), std::string(kLimit, 'x'));
    WriteBytes(Path("over"), std::string(kLimit + 1, 'x'));
    fs::create_symlink("small", Path("link"));
    fs::create_directory(Path("folder"));
    ASSERT_TRUE(testsupport::MakeFifo(Path("fifo")));
    fs::create_symlink("fifo", Path("link-to-fifo"));
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_symlink("missing", Path("dangling"));

    const struct {
        const char* name;
        std::optional<std::string> content;
    } cases[] = {
        {"small", "{\"a\": 1}\r\n"},
        {"empty", ""},
        {"full", std::string(kLimit, 'x')},
        {"over", std::nullopt},
        {"link", "{\"a\": 1}\r\n"},
        {"folder", std::nullopt},
        // Opened for reading, a FIFO would wait for a writer that never comes.
        {"fifo", std::nullopt},
        {"link-to-fifo", std::nullopt},
        // A device without end: read to its end, it would fill the memory.
        {"zero", std::nullopt},
        {"dangling", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ReadRegularFile(Path(c.name).string(), kLimit), c.content) << c.name;
    }
}

// Where the new content lands and what stays a link. Dotfile managers keep the file elsewhere
// and link to it; its owner made it private.
TEST_F(RegularFile, ReplacementWritesWhereALinkPointsAndKeepsTheMode) {
    const fs::path kept = Path("dotfiles") / "kept";
    fs::create_directory(kept.parent_path());
    WriteBytes(kept, "old");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    WriteBytes(Path("plain"), "old");
    fs::permissions(Path("plain"), fs::perms::owner_read | fs::perms::owner_write |
                                       fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink(fs::path("dotfiles") / "kept", Path("link"));
    fs::create_symlink("link", Path("link-to-link"));
    fs::create_symlink("missing", Path("dangling"));

    const struct {
        const char* name;
        fs::path written;  // the file that holds the new content afterwards
        fs::perms mode;
    } cases[] = {
        {"plain", Path("plain"),
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::others_read},
        {"link", kept, fs::perms::owner_read | fs::perms::owner_write},
        {"link-to-link", kept, fs::perms::owner_read | fs::perms::owner_write},
        // A link that leads nowhere is replaced itself, by a file of the new file's mode.
        {"dangling", Path("dangling"), fs::perms::owner_read | fs::perms::owner_write},
        {"new", Path("new"), fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = ReadBytes(c.written);
        const std::string content = std::string("new content of ") + c.name;
        {
            platform::FileReplacement replacement(Path(c.name).string(), ".tmp");
            EXPECT_EQ(fs::path(replacement.NewPath()).parent_path(), c.written.parent_path());
            WriteBytes(replacement.NewPath(), content);
            fs::permissions(replacement.NewPath(), fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(ReadBytes(c.written), before);  // whole until the commit
            ASSERT_TRUE(replacement.Commit());
        }
        EXPECT_EQ(ReadBytes(c.written), content);
        EXPECT_EQ(fs::status(c.written).permissions() & fs::perms::all, c.mode);
    }
    EXPECT_EQ(fs::read_symlink(Path("link")), fs::path("dotfiles") / "kept");
    EXPECT_EQ(fs::read_symlink(Path("link-to-link")), fs::path("link"));
    EXPECT_FALSE(fs::is_symlink(Path("dangling")));
    // Nothing left beside them.
    EXPECT_EQ(FilesIn(folder.Path()), 6);
    EXPECT_EQ(FilesIn(kept.parent_path()), 1);
}

TEST_F(RegularFile, ReplacementNotCommittedOrFailedLeavesTheOldFile) {
    WriteBytes(Path("settings"), "old");
    {
        platform::FileReplacement replacement(Path("settings").string(), ".tmp");
        WriteBytes(replacement.NewPath(), "half");
    }
    EXPECT_EQ(ReadBytes(Path("settings")), "old");

    // A folder cannot be replaced by a file.
    fs::create_directories(Path("folder") / "inside");
    {
        platform::FileReplacement replacement(Path("folder").string(), ".tmp");
        WriteBytes(replacement.NewPath(), "new");
        EXPECT_FALSE(replacement.Commit());
    }
    EXPECT_TRUE(fs::is_directory(Path("folder") / "inside"));

    // A folder where the new file would go is not the replacement's to remove.
    fs::create_directory(Path("busy.tmp"));
    { platform::FileReplacement replacement(Path("busy").string(), ".tmp"); }
    EXPECT_TRUE(fs::is_directory(Path("busy.tmp")));

    EXPECT_EQ(FilesIn(folder.Path()), 3);
}

}  // namespace
