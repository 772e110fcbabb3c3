#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Gone from the process table; a zombie still has its /proc entry.
bool Reaped(pid_t pid) {
    return !fs::exists("/proc/" + std::to_string(pid));
}

// A zombie whose parent (here possibly a container's init) never reaps it is dead too.
bool Dead(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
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

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe program copied under a name no other test uses, so that tests looking processes
// up by name can run side by side.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name = std::string("Probe") + info->name() + std::to_string(getpid());
        folder = fs::temp_directory_path() /
                 ("halyard-process-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(folder);
        program = folder / name;
        fs::copy_file(HALYARD_PROCESS_PROBE, program, fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        for (pid_t pid : started) {
            kill(pid, SIGKILL);
        }
        fs::remove_all(folder);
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
    fs::path folder;
    fs::path program;
    std::vector<pid_t> started;
};

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST_F(ProcessTest, SpawnedChildIsSeenRunningByNameAndReapedWhenItEnds) {
    EXPECT_FALSE(IsProcessRunning(name));
    const fs::path report = folder / "report";
    const int pid = Start({"--report", report.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(report); }));
    EXPECT_TRUE(IsProcessRunning(name));
    EXPECT_TRUE(IsProcessRunning(Upper(name)));  // the name compares without case
    EXPECT_FALSE(IsProcessRunning(name.substr(1)));
    EXPECT_FALSE(IsProcessRunning(name + "x"));

    kill(pid, SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return Reaped(pid); })) << "the child stays a zombie";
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
    ASSERT_TRUE(WaitFor([&] { return fs::exists(report); }));
    EXPECT_EQ(ReadAll(report),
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
    ASSERT_TRUE(WaitFor([&] { return fs::exists(first) && fs::exists(second); }));
    const pid_t grandchildA = std::stoi(ReadAll(first));
    const pid_t grandchildB = std::stoi(ReadAll(second));
    ASSERT_FALSE(Dead(grandchildA));

    KillProcessTrees(Upper(name));
    EXPECT_TRUE(WaitFor([&] { return Reaped(a) && Reaped(b); }));
    EXPECT_TRUE(WaitFor([&] { return Dead(grandchildA) && Dead(grandchildB); }));
    EXPECT_FALSE(IsProcessRunning(name));
}

TEST_F(ProcessTest, KillLeavesOtherNamesAlone) {
    const fs::path report = folder / "report";
    const int pid = Start({"--report", report.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(report); }));
    KillProcessTrees(name + "x");
    KillProcessTrees(name.substr(0, name.size() - 1));
    // A SIGKILL is pending (or done) once kill() has returned, so there is nothing to wait for.
    EXPECT_FALSE(Dead(pid));
    EXPECT_FALSE(KillPending(pid));
    EXPECT_TRUE(IsProcessRunning(name));
}

}  // namespace
}  // namespace platform
