// tools/demo as a user runs it, with this build's programs so it builds nothing: it refuses to
// start beside another radio server, and a Ctrl-C ends the bar and its Capstan before the
// simulated radio. Its temporary files go to a folder of the test's own.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "tests/support/capstan_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"
#include "tests/support/watched_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::WatchedProgram;

constexpr std::uint16_t kServerPort = 4532;
// The bar under Xvfb starting its own Capstan takes longer than the usual patience.
constexpr auto kStartPatience = 60s;

const char* const kDemoPrograms[] = {"HalyardDeck", "Capstan", "simradio"};

std::optional<platform::TcpListener> ListenOnServerPort() {
    std::string stage;
    int error = 0;
    return platform::TcpListener::Listen(kServerPort, 1, stage, error);
}

// A run that a failing test leaves behind is ended as a Ctrl-C ends it, so its bar, Capstan and
// radio do not outlive the test.
class DemoRun : public WatchedProgram {
public:
    DemoRun() = default;
    ~DemoRun() {
        if (Running()) {
            Signal(SIGTERM);
            WaitForExit(kStartPatience);
        }
    }
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;
};

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::IsProcessRunning("Capstan") || !ListenOnServerPort()) {
            GTEST_SKIP() << "a Capstan runs, or port 4532 is taken, on this machine already";
        }
        ASSERT_TRUE(fs::create_directory(tmp));
    }

    bool Start(DemoRun& demo) {
        return demo.Start(
            HALYARD_DEMO, {},
            {"HALYARD_DEMO_PROGRAMS=" HALYARD_DEMO_PROGRAMS, "TMPDIR=" + tmp.string()});
    }

    // What the demo's runs have left in their temporary folder.
    std::vector<fs::path> Left() const {
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(tmp)) {
            left.push_back(entry.path());
        }
        std::sort(left.begin(), left.end());
        return left;
    }

    // The demo ended with its message on standard error before it made its run's folder and
    // its radio's log, which come before anything it starts; `left` is what was there before.
    void ExpectRefused(DemoRun& demo, const std::string& message,
                       const std::vector<fs::path>& left = {}) {
        EXPECT_EQ(demo.WaitForExit(kStartPatience), 1);
        EXPECT_NE(demo.Stderr().find(message), std::string::npos) << demo.Stderr();
        EXPECT_EQ(demo.Stdout().find("Simulated radio"), std::string::npos) << demo.Stdout();
        EXPECT_EQ(Left(), left);
    }

    testsupport::ScratchFolder scratch{"halyard-demo-test-"};
    const fs::path tmp = scratch.Path() / "tmp";
};

// The server the bar would take for its own is running already, or another program holds its
// port: the demo says so and leaves the machine as it was.
TEST_F(Demo, RefusesBesideAnotherRadioServer) {
    const struct {
        const char* name;
        bool capstan;  // else a listener that is no Capstan holds port 4532
        const char* message;
    } cases[] = {
        {"a Capstan on another port", true, "a Capstan is running already"},
        {"another program on port 4532", false, "TCP port 4532 is taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<testsupport::CapstanProcess> capstan;
        std::optional<platform::TcpListener> listener;
        if (c.capstan) {
            capstan.emplace();
            ASSERT_TRUE(capstan->StartListening());
        } else {
            listener = ListenOnServerPort();
            ASSERT_TRUE(listener);
        }
        DemoRun demo;
        ASSERT_TRUE(Start(demo));
        ExpectRefused(demo, c.message);
        for (const char* program : {"HalyardDeck", "simradio"}) {
            EXPECT_FALSE(platform::IsProcessRunning(program)) << program;
        }
        if (capstan) {
            EXPECT_TRUE(capstan->Running());
        }
    }
}

// The fault this mends: a second demo used the first one's Capstan and, on closing, ended it.
// It now refuses, the first bar goes on polling its own radio, and a Ctrl-C ends the first bar
// and its server before its radio, so Capstan never reports the radio lost.
TEST_F(Demo, ASecondDemoRefusesAndCtrlCEndsTheFirstInOrder) {
    DemoRun first;
    ASSERT_TRUE(Start(first));
    const std::string named = "it logs what it receives to ";
    ASSERT_TRUE(first.WaitForStdout("\n", 1, kStartPatience)) << first.Stderr();
    const std::string out = first.Stdout();
    const auto at = out.find(named);
    ASSERT_NE(at, std::string::npos) << out;
    const fs::path log = out.substr(at + named.size(), out.find('\n', at) - at - named.size());
    // The bar polls the radio through its Capstan.
    const auto polls = [&] {
        std::istringstream lines(testsupport::ReadBytes(log));
        std::size_t count = 0;
        for (std::string line; std::getline(lines, line);) {
            count += line == "FA;" ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(testsupport::WaitUntil([&] { return polls() > 0; }, kStartPatience))
        << first.Stdout() << first.Stderr();

    const std::vector<fs::path> firstRun = Left();  // its folder and its radio's log
    ASSERT_EQ(firstRun.size(), 2u);
    DemoRun second;
    ASSERT_TRUE(Start(second));
    ExpectRefused(second, "a Capstan is running already", firstRun);
    const std::size_t before = polls();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return polls() > before; }));

    // What a terminal's Ctrl-C does: SIGINT to the demo's whole process group.
    ASSERT_EQ(kill(-first.Pid(), SIGINT), 0);
    EXPECT_EQ(first.WaitForExit(kStartPatience), 130);
    const std::string printed = first.Stdout() + first.Stderr();
    EXPECT_NE(printed.find("[radio_server] Shutting down."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("lost (the device has gone)"), std::string::npos) << printed;
    for (const char* program : kDemoPrograms) {
        EXPECT_FALSE(platform::IsProcessRunning(program)) << program;
    }
    EXPECT_EQ(Left(), std::vector<fs::path>{log});
}

}  // namespace
