// Activating an app group over a real database: the submenu's rows, what the radio server is
// told, the replay of the stored commands, and real small programs started from a scratch
// folder (the process tests' probe, which logs each start with the kernel's creation tick).
#include "mainwindow/app_groups/app_group_runner.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "core/radio_link.h"
#include "platform/process.h"
#include "tests/support/process_scope.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/store_fixture.h"
#include "tests/support/wait_until.h"

namespace mainwindow {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::ScriptedPeer;
using testsupport::WaitUntil;

constexpr char kProbeLog[] = "HALYARD_PROBE_LOG";

struct StartedProgram {
    std::string name;
    int pid = 0;
    long startTick = 0;
    std::vector<std::string> args;
};

class AppGroupTest : public testsupport::OpenStoreFixture {
protected:
    void SetUp() override {
        OpenStoreFixture::SetUp();
        const char* path = std::getenv("PATH");
        savedPath = path == nullptr ? "" : path;
        log = folder.File("started.log");
        setenv(kProbeLog, log.c_str(), 1);
        // Names no other test uses, since running programs are found by name.
        suffix = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                     .substr(0, 12) +
                 std::to_string(getpid());
    }

    void TearDown() override {
        for (const StartedProgram& program : Started()) {
            kill(program.pid, SIGKILL);
        }
        unsetenv(kProbeLog);
        setenv("PATH", savedPath.c_str(), 1);
        core::RadioLink::Instance().Disconnect();
        OpenStoreFixture::TearDown();
    }

    // The probe copied to `relative` under the scratch folder.
    std::string Program(const std::string& relative) {
        const fs::path target = folder.Path() / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(HALYARD_PROCESS_PROBE, target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms::owner_all);
        return target.string();
    }

    void AddApp(int group, const std::string& path, int waitSeconds, int startOrder) {
        Sql("INSERT OR IGNORE INTO externals (group_no, group_name, config_no) VALUES (?, 'G', 1)",
            {std::to_string(group)});
        Sql("INSERT INTO external_apps (group_no, app_name, app_path, wait_after_start, "
            "start_order, config_no) VALUES (?, 'app', ?, ?, ?, 1)",
            {std::to_string(group), path, std::to_string(waitSeconds), std::to_string(startOrder)});
    }

    void AddGroup(int group, const std::string& name, int configNo = 1) {
        Sql("INSERT INTO externals (group_no, group_name, config_no) VALUES (?, ?, ?)",
            {std::to_string(group), name, std::to_string(configNo)});
    }

    void AddCommand(int group, int number, const char* command) {
        Sql("INSERT INTO ext_cmd_list (ext_number, number, radio_cmd) VALUES (?, ?, ?)",
            {std::to_string(group), std::to_string(number), command});
    }

    // The probes' start lines so far, in the order of their creation.
    std::vector<StartedProgram> Started() const {
        std::vector<StartedProgram> programs;
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string head;
            std::getline(fields, head, '\t');
            StartedProgram program;
            std::istringstream(head) >> program.name >> program.pid >> program.startTick;
            for (std::string arg; std::getline(fields, arg, '\t');) {
                program.args.push_back(arg);
            }
            programs.push_back(program);
        }
        std::stable_sort(programs.begin(), programs.end(),
                         [](const auto& a, const auto& b) { return a.startTick < b.startTick; });
        return programs;
    }

    std::vector<std::string> StartedNames() const {
        std::vector<std::string> names;
        for (const StartedProgram& program : Started()) {
            names.push_back(program.name);
        }
        return names;
    }

    std::string log;
    std::string suffix;
    std::string savedPath;
};

TEST_F(AppGroupTest, MenuListsTheConfigurationsGroupsThenDefault) {
    AddGroup(2, "Digital");
    AddGroup(0, "RTTY");
    AddGroup(1, "Other entry", 2);
    EXPECT_EQ(ReadAppGroupMenu(2),
              (std::vector<core::AppGroupItem>{
                  {0, "RTTY", false}, {2, "Digital", true}, {-1, "Default", false}}));
    EXPECT_EQ(ReadAppGroupMenu(-1).back(), (core::AppGroupItem{-1, "Default", true}));
    Store().currentEntry = 2;
    EXPECT_EQ(ReadAppGroupMenu(-1),
              (std::vector<core::AppGroupItem>{{1, "Other entry", false}, {-1, "Default", true}}));
}

TEST_F(AppGroupTest, ActivationTellsTheServerAndReplaysTheStoredCommands) {
    core::RadioLink& link = core::RadioLink::Instance();
    ScriptedPeer peer([&](ScriptedPeer& p, const std::string& m) {
        if (m.rfind("AG", 0) == 0) {
            p.Send("AG_OK;");
        }
    });
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    AddGroup(2, "Digital");
    AddCommand(2, 2, "EX0301012");
    AddCommand(2, 0, "EX0101010");
    AddCommand(2, 1, "");
    Sql("INSERT INTO ext_cmd_list (ext_number, number) VALUES (2, 3)");  // NULL command
    AddCommand(-1, 0, "EX0101011");

    ActivateAppGroupOnLink(2);
    EXPECT_EQ(link.activeGroup, 2);
    ASSERT_TRUE(peer.WaitForCount(3));
    EXPECT_TRUE(WaitUntil([&] { return !link.pollPaused.load(); }));
    EXPECT_EQ(peer.Received(), (std::vector<std::string>{"AG2", "EX0101010", "EX0301012"}));

    // Default: "AG-1" and its own commands; it starts no programs, even listed ones.
    const std::string program = Program("default/Never" + suffix);
    AddApp(-1, program, 0, 0);
    ActivateAppGroupOnLink(-1);
    EXPECT_EQ(link.activeGroup, -1);
    ASSERT_TRUE(peer.WaitForCount(5));
    EXPECT_EQ(peer.Received(),
              (std::vector<std::string>{"AG2", "EX0101010", "EX0301012", "AG-1", "EX0101011"}));
    RunAppGroup(-1);
    EXPECT_FALSE(platform::IsProcessRunning("Never" + suffix));
}

TEST_F(AppGroupTest, ProgramsStartInStartOrderWithTheirWaits) {
    const std::string alpha = "alpha" + suffix;
    const std::string bravo = "bravo" + suffix;
    const std::string charlie = "charlie" + suffix;
    AddApp(3, Program(alpha), 1, 2);
    AddApp(3, Program("sub/" + bravo), 1, 1);
    AddApp(3, Program(charlie), 0, 3);

    const auto start = Clock::now();
    RunAppGroup(3);
    EXPECT_GE(Clock::now() - start, 2s);
    ASSERT_TRUE(WaitUntil([&] { return Started().size() == 3; }));
    const std::vector<StartedProgram> started = Started();
    EXPECT_EQ(StartedNames(), (std::vector<std::string>{bravo, alpha, charlie}));
    // A second's wait after each of the first two, as the kernel saw the starts.
    const long tick = sysconf(_SC_CLK_TCK);
    EXPECT_GE(started[1].startTick - started[0].startTick, tick);
    EXPECT_GE(started[2].startTick - started[1].startTick, tick);
    EXPECT_TRUE(started[0].args.empty());
}

TEST_F(AppGroupTest, RunningMissingAndPathlessProgramsAreSkipped) {
    // Already running under the same file name in other letters: neither started nor waited
    // for (its wait would outlast the test).
    int error = 0;
    ASSERT_GT(platform::StartProcess(Program("running/Delta" + suffix), {}, error), 0);
    ASSERT_TRUE(WaitUntil([&] { return Started().size() == 1; }));
    AddApp(4, Program("stopped/delta" + suffix), 600, 1);
    // Nothing to start, nothing waited for.
    AddApp(4, "", 600, 2);
    AddApp(4, folder.File("folder") + "/", 600, 3);
    // A start that fails keeps its wait.
    AddApp(4, folder.File("missing/echo" + suffix), 1, 4);
    const std::string echo = "echo" + suffix;
    AddApp(4, Program(echo), 0, 5);

    const auto start = Clock::now();
    auto run = std::async(std::launch::async, [] { RunAppGroup(4); });
    ASSERT_EQ(run.wait_for(testsupport::kPatience), std::future_status::ready);
    EXPECT_GE(Clock::now() - start, 1s);
    ASSERT_TRUE(WaitUntil([&] { return Started().size() == 2; }));
    EXPECT_EQ(StartedNames(), (std::vector<std::string>{"Delta" + suffix, echo}));
}

TEST_F(AppGroupTest, FailedStartsAreLoggedWithTheirReason) {
    // A stored name without a folder that only the working folder holds: it is not looked for
    // there. PATH has no xdg-open either.
    const std::string bare = "bare" + suffix;
    Program("work/" + bare);
    Program("bin/other" + suffix);
    const testsupport::ScopedWorkingFolder working(folder.Path() / "work");
    setenv("PATH", folder.File("bin").c_str(), 1);
    const std::string missing = folder.File("missing/" + bare);
    const std::string document = folder.File("log.adi");
    testsupport::WriteBytes(document, "<EOH>\n");
    const std::string notAProgram = folder.File("garbled");
    testsupport::WriteBytes(notAProgram, "not a program\n");
    fs::permissions(notAProgram, fs::perms::owner_all);
    const std::string started = "started" + suffix;
    AddApp(6, bare, 0, 1);
    AddApp(6, missing, 0, 2);
    AddApp(6, document, 0, 3);
    AddApp(6, notAProgram, 0, 4);
    AddApp(6, Program(started), 0, 5);

    ::testing::internal::CaptureStderr();
    RunAppGroup(6);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged,
              "[app_group] Could not start " + bare + ": not found on PATH\n" +
                  "[app_group] Could not start " + missing + ": No such file or directory (2)\n" +
                  "[app_group] Could not start " + document + ": xdg-open is not on PATH\n" +
                  "[app_group] Could not start " + notAProgram + ": Exec format error (8)\n");
    // The starts are over when the worker returns; the probes never end on their own.
    EXPECT_FALSE(platform::IsProcessRunning(bare));
    ASSERT_TRUE(WaitUntil([&] { return !Started().empty(); }));
    EXPECT_EQ(StartedNames(), (std::vector<std::string>{started}));
}

// A program stored by its bare name ("flrig") starts from the first absolute folder of PATH
// that holds it as a program. The working folder, which an empty entry means, and a relative
// entry are never searched, though both hold one of that name.
TEST_F(AppGroupTest, BareNameStartsFromTheFirstAbsoluteFolderOfPathHoldingIt) {
    const std::string bare = "flrig" + suffix;
    Program("work/" + bare);
    Program("work/relative/" + bare);
    const std::string notAProgram = folder.File("data/" + bare);
    fs::create_directories(folder.File("data"));
    testsupport::WriteBytes(notAProgram, "not a program\n");
    const std::string expected = Program("bin/" + bare);
    Program("later/" + bare);
    const testsupport::ScopedWorkingFolder working(folder.Path() / "work");
    setenv(
        "PATH",
        (":relative:" + folder.File("data") + ":" + folder.File("bin") + ":" + folder.File("later"))
            .c_str(),
        1);
    AddApp(7, bare, 0, 1);

    ::testing::internal::CaptureStderr();
    RunAppGroup(7);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(WaitUntil([&] { return Started().size() == 1; }));
    const StartedProgram started = Started().front();
    EXPECT_EQ(started.name, bare);
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(started.pid) + "/exe"),
              fs::path(expected));
}

TEST_F(AppGroupTest, FileThatIsNoProgramOpensWithTheDesktopsOpenerWithoutAShell) {
    Program("bin/xdg-open");
    setenv("PATH", (folder.File("bin") + ":" + savedPath).c_str(), 1);
    const std::string document = folder.File("log book; touch pwned $(id).txt");
    testsupport::WriteBytes(document, "73\n");
    AddApp(5, document, 0, 1);

    RunAppGroup(5);
    ASSERT_TRUE(WaitUntil([&] { return Started().size() == 1; }));
    const StartedProgram opener = Started().front();
    EXPECT_EQ(opener.name, "xdg-open");
    EXPECT_EQ(opener.args, (std::vector<std::string>{document}));
    EXPECT_FALSE(fs::exists(folder.File("pwned")));
}

}  // namespace
}  // namespace mainwindow
