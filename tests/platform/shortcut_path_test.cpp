/*
 * Tests ResolveShortcutPath on files in a scratch folder. A .desktop file, with the suffix in any
 * case, gives the program of the first plain Exec key in its [Desktop Entry] group, with quoting
 * and escapes undone and field codes dropped. A bare program name is searched on PATH. A symbolic
 * link gives its target joined to the link's folder, one step only. Anything else, including
 * folders, missing files and entries without a usable Exec, comes back unchanged.
 */
#include "platform/shortcut_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/process_scope.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ShortcutPath : public ::testing::Test {
protected:
    // Returns the path as folder.File gives it, so it can be compared with what
    // ResolveShortcutPath returns.
    std::string Write(const std::string& name, const std::string& bytes) {
        testsupport::WriteBytes(folder.Path() / name, bytes);
        return folder.File(name);
    }

    std::string Link(const std::string& name, const std::string& target) {
        fs::create_symlink(target, folder.Path() / name);
        return folder.File(name);
    }

    testsupport::ScratchFolder folder{"halyard-shortcut-"};
};

// Only the program is returned, never its arguments. Field codes such as %F, %U and %k are
// removed, and %% becomes a single %.
TEST_F(ShortcutPath, DesktopEntryGivesTheProgramOfItsExecLine) {
    const struct {
        const char* name;
        const char* content;
        const char* program;  // empty: the entry's own path
    } cases[] = {
        {"fldigi.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/fldigi\n",
         "/usr/bin/fldigi"},
        {"Wsjtx.DeskTop", "[Desktop Entry]\r\nExec=/opt/wsjtx/bin/wsjtx %F\r\n",
         "/opt/wsjtx/bin/wsjtx"},
        {"quoted.desktop", "[Desktop Entry]\nExec=\"/opt/My Radio/run app\" --rig FT%%10 %U %k\n",
         "/opt/My Radio/run app"},
        // Two levels of escapes: the value's (\\ for \) and the Exec quoting's (\" for ").
        {"escaped.desktop", "[Desktop Entry]\nExec=\"/opt/say \\\\\"hi\\\\\"/a\\\\$b\" -x\n",
         "/opt/say \"hi\"/a$b"},
        {"percent.desktop", "[Desktop Entry]\nExec = /opt/100%%/tool%f\n", "/opt/100%/tool"},
        {"actions.desktop",
         "# Exec=/bin/comment\n[Desktop Action New]\nExec=/bin/action\n[Desktop Entry]\n"
         "TryExec=/bin/try\nExec[de]=/bin/localized\nExec=/bin/main\n",
         "/bin/main"},
        {"link.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n", ""},
        {"empty.desktop", "[Desktop Entry]\nExec=\nName=Nothing\n", ""},
        {"codes-only.desktop", "[Desktop Entry]\nExec=%U\n", ""},
        {"nogroup.desktop", "Exec=/bin/outside\n", ""},
        {"binary.desktop",
         "\x7f"
         "ELF\x02\x01\x01",
         ""},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.content);
        // An empty program in a row means the entry's own path is expected back.
        EXPECT_EQ(platform::ResolveShortcutPath(path), *c.program ? c.program : path) << c.name;
    }
}

// The expected results show that the relative and the empty PATH entries are passed over even
// though both lead to a flrig. A non-executable file and a folder of the program's name are
// skipped too, and the trailing slash on the bin entry does not double the separator.
TEST_F(ShortcutPath, BareProgramOfADesktopEntryIsFoundOnPath) {
    // PATH holds, in this order: a relative folder and an empty entry (both the working folder,
    // which holds the program), a folder whose entry of that name is no program, then the
    // folder that has it.
    for (const char* sub : {"work/rel", "notes", "bin"}) {
        fs::create_directories(folder.Path() / sub);
    }
    const auto program = [&](const std::string& file) {
        Write(file, "#!/bin/sh\n");
        fs::permissions(folder.Path() / file, fs::perms::owner_all);
    };
    program("work/flrig");
    program("work/rel/flrig");
    Write("notes/flrig", "not a program\n");  // not executable
    fs::create_directory(folder.Path() / "notes/wsjtx");
    program("bin/flrig");
    program("bin/wsjtx");
    const testsupport::ScopedWorkingFolder working(folder.Path() / "work");
    const testsupport::ScopedVariable path(
        "PATH", "rel::" + folder.File("notes") + ":" + folder.File("bin") + "/:");

    const struct {
        const char* exec;
        std::string program;
    } cases[] = {
        {"flrig --debug", folder.File("bin") + "/flrig"},
        {"\"wsjtx\" %U", folder.File("bin") + "/wsjtx"},        // a folder of that name is skipped
        {"js8call-not-installed -x", "js8call-not-installed"},  // found nowhere: kept as named
        {"./flrig", "./flrig"},                                 // a folder is named: taken as is
    };
    // The same entry file is rewritten for each case.
    for (const auto& c : cases) {
        const std::string entry =
            Write("entry.desktop", std::string("[Desktop Entry]\nExec=") + c.exec + "\n");
        EXPECT_EQ(platform::ResolveShortcutPath(entry), c.program) << c.exec;
    }
}

TEST_F(ShortcutPath, OnlyTheSuffixMakesADesktopEntry) {
    const std::string text = Write("fldigi.sh", "[Desktop Entry]\nExec=/usr/bin/fldigi\n");
    // The Exec line in a file without the .desktop suffix is never read.
    EXPECT_EQ(platform::ResolveShortcutPath(text), text);
    // A folder or a missing file of that name is no entry either.
    fs::create_directory(folder.Path() / "folder.desktop");
    EXPECT_EQ(platform::ResolveShortcutPath(folder.File("folder.desktop")),
              folder.File("folder.desktop"));
    EXPECT_EQ(platform::ResolveShortcutPath(folder.File("gone.desktop")),
              folder.File("gone.desktop"));
    // An entry reached through a link is read through it.
    const std::string entry = Write("real.desktop", "[Desktop Entry]\nExec=/usr/bin/flrig\n");
    // The upper-case suffix is on the link, not on the target.
    EXPECT_EQ(platform::ResolveShortcutPath(Link("alias.DESKTOP", entry)), "/usr/bin/flrig");
}

TEST_F(ShortcutPath, LinkGivesItsTargetJoinedToTheLinksFolder) {
    fs::create_directory(folder.Path() / "bin");
    const std::string program = Write("bin/js8call", "#!/bin/sh\n");
    EXPECT_EQ(platform::ResolveShortcutPath(Link("absolute", program)), program);
    EXPECT_EQ(platform::ResolveShortcutPath(Link("relative", "bin/js8call")),
              (folder.Path() / "bin/js8call").string());
    // The target "../absolute" is itself a link but is not followed further, and the path is not
    // normalized.
    EXPECT_EQ(platform::ResolveShortcutPath(Link("bin/up", "../absolute")),
              (folder.Path() / "bin/../absolute").string());  // one step only
    // A dangling target is still joined and returned.
    EXPECT_EQ(platform::ResolveShortcutPath(Link("dangling", "../missing/tool")),
              (folder.Path() / "../missing/tool").string());
}

TEST_F(ShortcutPath, AnythingElseIsThePathItself) {
    const std::string program = Write("fldigi", "#!/bin/sh\n");
    for (const std::string& path : {program, folder.File("missing"), folder.Path().string(),
                                    std::string("relative/x"), std::string()}) {
        // A regular file, a missing file, a folder, a relative path and the empty string all come
        // back unchanged.
        EXPECT_EQ(platform::ResolveShortcutPath(path), path);
    }
}

}  // namespace
