#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process_table.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/upper.h"
#include "tests/support/wait_until.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::Upper;
using testsupport::WaitUntil;

// Gone from the process table; a zombie still has its /proc entry.
bool Reaped(pid_t pid) {
    return !fs::exists("/proc/" + std::to_string(pid));
}

// A zombie whose parent (here possibly a container's init) never reaps it is dead too.
bool Dead(pid_t pid) {
    return !testsupport::Alive(pid);
}

// SIGKILL in the pending sets of /proc/<pid>/status.
bool KillPending(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const unsigned long long bit = 1ull << (SIGKILL - 1);
    while (std::getline(status, line)) {
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
            if (std::stoull(line.substr(7), nullptr, 16) & bit) {
                return true;
            }
        }
    }
    return false;
}

using testsupport::ReadBytes;

// The probe program copied under a name no other test uses, so that tests looking processes
// up by name can run side by side.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name = std::string("Probe") + info->name() + std::to_string(getpid());
        program = folder / name;
        fs::copy_file(HALYARD_PROCESS_PROBE, program, fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        for (pid_t pid : started) {
            kill(pid, SIGKILL);
        }
    }
    int Start(const std::vector<std::string>& args) {
        int error = -1;
        const int pid = StartProcess(program.string(), args, error);
        EXPECT_GT(pid, 0) << "errno " << error;
        EXPECT_EQ(error, 0);
        if (pid > 0) {
            started.push_back(pid);
        }
        return pid;
    }

    std::string name;
    testsupport::ScratchFolder scratch{"halyard-process-"};
    const fs::path folder = scratch.Path();
    fs::path program;
    std::vector<pid_t> started;
};

TEST_F(ProcessTest, SpawnedChildIsSeenRunningByNameAndReapedWhenItEnds) {
    EXPECT_FALSE(IsProcessRunning(name));
    const fs::path report = folder / "report";
    const int pid = Start({"--report", report.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }));
    EXPECT_TRUE(IsProcessRunning(name));
    EXPECT_TRUE(IsProcessRunning(Upper(name)));  // the name compares without case
    EXPECT_FALSE(IsProcessRunning(name.substr(1)));
    EXPECT_FALSE(IsProcessRunning(name + "x"));

    kill(pid, SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return Reaped(pid); })) << "the child stays a zombie";
    EXPECT_FALSE(IsProcessRunning(name));
}

TEST_F(ProcessTest, ArgumentsPassUnchangedWithoutAShellInASessionOfItsOwn) {
    // A descriptor without close-on-exec, as a careless library might leave one.
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    const fs::path report = folder / "report";
    const int pid = Start({"--report", report.string(), "a b;c", "$HOME", "*", ""});
    close(stray);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }));
    EXPECT_EQ(ReadBytes(report),
              "session_leader=1\nextra_fds=0\narg=a b;c\narg=$HOME\narg=*\narg=\n");
}

TEST_F(ProcessTest, MissingProgramIsReported) {
    int error = 0;
    EXPECT_EQ(StartProcess((folder / "Absent").string(), {}, error), -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(IsRegularFile((folder / "Absent").string()));
    EXPECT_FALSE(IsRegularFile(folder.string()));  // a folder is no program
    EXPECT_TRUE(IsRegularFile(program.string()));
}

TEST_F(ProcessTest, KillEndsTheNamedProcessesAndTheirChildren) {
    const fs::path first = folder / "child1";
    const fs::path second = folder / "child2";
    const int a = Start({"--child", first.string()});
    const int b = Start({"--child", second.string()});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(first) && fs::exists(second); }));
    const pid_t grandchildA = std::stoi(ReadBytes(first));
    const pid_t grandchildB = std::stoi(ReadBytes(second));
    ASSERT_FALSE(Dead(grandchildA));

    KillProcessTrees(Upper(name));
    EXPECT_TRUE(WaitUntil([&] { return Reaped(a) && Reaped(b); }));
    EXPECT_TRUE(WaitUntil([&] { return Dead(grandchildA) && Dead(grandchildB); }));
    EXPECT_FALSE(IsProcessRunning(name));
}

// A process on its way out has lost its exe link and command line while another thread of it
// still runs and holds its files: it counts as running, and it is killed by name, until the
// last thread has gone.
TEST_F(ProcessTest, ExitingProcessCountsUntilItsLastThreadEnds) {
    const fs::path report = folder / "report";
    const int pid = Start({"--main-exits", report.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }));
    ASSERT_TRUE(WaitUntil([&] { return Dead(pid); })) << "the main thread did not end";
    std::error_code noLink;
    EXPECT_TRUE(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", noLink).empty());
    ASSERT_TRUE(noLink) << "the exe link is still there";
    EXPECT_TRUE(IsProcessRunning(name));
    EXPECT_FALSE(IsProcessRunning("Other" + name));

    KillProcessTrees(name);
    EXPECT_TRUE(WaitUntil([&] { return !IsProcessRunning(name); }));
    EXPECT_TRUE(WaitUntil([&] { return Reaped(pid); }));
}

TEST_F(ProcessTest, KillLeavesOtherNamesAlone) {
    const fs::path report = folder / "report";
    const int pid = Start({"--report", report.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }));
    KillProcessTrees(name + "x");
    KillProcessTrees(name.substr(0, name.size() - 1));
    // A SIGKILL is pending (or done) once kill() has returned, so there is nothing to wait for.
    EXPECT_FALSE(Dead(pid));
    EXPECT_FALSE(KillPending(pid));
    EXPECT_TRUE(IsProcessRunning(name));
}

// All the child writes to `stream` until it ends.
std::string ReadToEnd(ChildProcess& child, ChildProcess::Stream stream) {
    std::string text;
    char buffer[64];
    long count;
    while ((count = child.Read(stream, buffer, sizeof buffer, 10000)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

TEST_F(ProcessTest, ChildOutputErrorAndExitCodeComeBackApart) {
    ChildProcess child;
    int error = -1;
    ASSERT_TRUE(child.Start(program.string(), {"--print", "to out", "to err", "3"}, error));
    EXPECT_EQ(error, 0);
    const pid_t pid = child.Pid();
    EXPECT_EQ(ReadToEnd(child, ChildProcess::Stream::Output), "to out");
    EXPECT_EQ(ReadToEnd(child, ChildProcess::Stream::Error), "to err");
    EXPECT_EQ(child.Wait(10s), 3);
    EXPECT_EQ(child.Wait(0s), 3);  // kept once reaped
    EXPECT_FALSE(child.Running());
    EXPECT_TRUE(Reaped(pid));
}

// Environment entries, sorted: from a NUL-separated listing, or this program's own.
std::vector<std::string> SortedEntries(const std::string& listing) {
    std::vector<std::string> entries;
    for (std::size_t start = 0, end; (end = listing.find('\0', start)) != std::string::npos;
         start = end + 1) {
        entries.push_back(listing.substr(start, end - start));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> OwnEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.push_back(*entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_F(ProcessTest, ChildInheritsTheEnvironmentWithGivenEntriesOnTop) {
    std::vector<std::string> expected = OwnEnvironment();
    ASSERT_FALSE(expected.empty());
    ChildProcess child;
    int error = -1;
    ASSERT_TRUE(child.Start(program.string(), {"--environment"}, error));
    EXPECT_EQ(SortedEntries(ReadToEnd(child, ChildProcess::Stream::Output)), expected);
    EXPECT_EQ(child.Wait(10s), 0);

    // An inherited name with a new value (once, not twice) and a new name whose value holds
    // "=" itself.
    const std::string inherited = expected.front().substr(0, expected.front().find('='));
    const std::vector<std::string> given{inherited + "=new value", "HALYARD_PROBE_ADDED=a=b"};
    expected.front() = given[0];
    expected.push_back(given[1]);
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(child.Start(program.string(), {"--environment"}, error, given));
    EXPECT_EQ(SortedEntries(ReadToEnd(child, ChildProcess::Stream::Output)), expected);
    EXPECT_EQ(child.Wait(10s), 0);
}

TEST_F(ProcessTest, ChildStartsInASessionOfItsOwnWithOnlyItsPipes) {
    // A descriptor without close-on-exec, as a careless library might leave one.
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    const fs::path report = folder / "report";
    ChildProcess child;
    int error = -1;
    ASSERT_TRUE(child.Start(program.string(), {"--report", report.string(), "a b;c", ""}, error));
    close(stray);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }));
    EXPECT_EQ(ReadBytes(report), "session_leader=1\nextra_fds=0\narg=a b;c\narg=\n");
}

TEST_F(ProcessTest, ChildEndedBySignalOrByItsOwner) {
    ChildProcess child;
    int error = -1;
    ASSERT_TRUE(child.Start(program.string(), {"--wait"}, error));
    char buffer[16];
    ASSERT_EQ(child.Read(ChildProcess::Stream::Output, buffer, sizeof buffer, 10000), 6);
    EXPECT_EQ(std::string(buffer, 6), "ready\n");
    EXPECT_EQ(child.Read(ChildProcess::Stream::Output, buffer, sizeof buffer, 10), -1);
    EXPECT_TRUE(child.Running());
    EXPECT_EQ(child.Wait(10ms), std::nullopt);
    child.Signal(SIGTERM);
    EXPECT_EQ(child.Wait(10s), 128 + SIGTERM);
    EXPECT_EQ(child.Read(ChildProcess::Stream::Output, buffer, sizeof buffer, 10000), 0);

    // Started again, then dropped while it runs: gone at once, no zombie left.
    ASSERT_TRUE(child.Start(program.string(), {"--wait"}, error));
    const pid_t pid = child.Pid();
    ASSERT_GT(pid, 0);
    std::optional<ChildProcess> owner;
    owner.emplace();
    ASSERT_TRUE(owner->Start(program.string(), {"--wait"}, error));
    const pid_t owned = owner->Pid();
    owner.reset();
    EXPECT_TRUE(Reaped(owned));
    child.Kill();
    EXPECT_TRUE(Reaped(pid));
    EXPECT_EQ(child.Wait(0s), 128 + SIGKILL);
}

TEST_F(ProcessTest, ChildThatCannotStartIsReported) {
    ChildProcess child;
    int error = 0;
    EXPECT_FALSE(child.Start((folder / "Absent").string(), {}, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.Wait(0s), std::nullopt);
    char buffer[4];
    EXPECT_EQ(child.Read(ChildProcess::Stream::Output, buffer, sizeof buffer, 0), 0);
}

}  // namespace
}  // namespace platform
