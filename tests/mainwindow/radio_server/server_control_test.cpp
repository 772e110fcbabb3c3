// Starting and ending the local server by its file name. These run alone (RUN_SERIAL): any
// Capstan of another test would count as the running server.
#include "mainwindow/radio_server/server_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/radio_link.h"
#include "platform/process.h"
#include "platform/tcp_client.h"
#include "tests/support/free_port.h"
#include "tests/support/store_fixture.h"
#include "tests/support/wait_until.h"

namespace mainwindow {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::FreePort;
using testsupport::WaitUntil;

bool Accepts(int port) {
    return platform::ConnectTcp("127.0.0.1", port, 500).IsOpen();
}

class ServerControl : public testsupport::OpenStoreFixture {
protected:
    void SetUp() override {
        OpenStoreFixture::SetUp();
        if (platform::IsProcessRunning(kServerProgramName)) {
            GTEST_SKIP() << "a Capstan runs already on this machine";
        }
    }
    void TearDown() override {
        core::RadioLink::Instance().Disconnect();
        if (placed) {
            platform::KillProcessTrees(kServerProgramName);
            WaitUntil([] { return !platform::IsProcessRunning(kServerProgramName); });
            fs::remove(ServerProgramPath());
        }
        OpenStoreFixture::TearDown();
    }
    // The real server, beside this test program.
    void PlaceServer() {
        fs::copy_file(HALYARD_CAPSTAN, ServerProgramPath(), fs::copy_options::overwrite_existing);
        placed = true;
    }
    bool placed = false;
};

TEST_F(ServerControl, MissingProgramIsReportedAndNothingStarts) {
    ASSERT_FALSE(fs::exists(ServerProgramPath()));
    EXPECT_EQ(LaunchLocalServer(), LaunchResult::Missing);
}

TEST_F(ServerControl, StartedServerListensOnTheConfiguredPortAndStartsOnce) {
    PlaceServer();
    const int port = FreePort();
    ASSERT_TRUE(Store().SetConfig("radio_com_port", std::to_string(port)));
    ASSERT_EQ(LaunchLocalServer(), LaunchResult::Started);
    EXPECT_TRUE(WaitUntil([&] { return Accepts(port); })) << "no server on port " << port;
    EXPECT_EQ(LaunchLocalServer(), LaunchResult::AlreadyRunning);

    // Not connected: the server is killed by name. It counts as running until it has really
    // ended, so once it does not, its port is free and a new server can take it.
    StopServer();
    ASSERT_TRUE(WaitUntil([] { return !platform::IsProcessRunning(kServerProgramName); }));
    EXPECT_FALSE(Accepts(port));
    ASSERT_EQ(LaunchLocalServer(), LaunchResult::Started);
    EXPECT_TRUE(WaitUntil([&] { return Accepts(port); })) << "the new server found the port taken";
}

TEST_F(ServerControl, ConnectedServerIsAskedToQuit) {
    PlaceServer();
    const int port = FreePort();
    ASSERT_TRUE(Store().SetConfig("radio_com_port", std::to_string(port)));
    ASSERT_EQ(LaunchLocalServer(), LaunchResult::Started);
    core::RadioLink& link = core::RadioLink::Instance();
    ASSERT_TRUE(WaitUntil([&] { return link.Connect("127.0.0.1", port); }));
    ASSERT_TRUE(link.connected);

    StopServer();
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(WaitUntil([] { return !platform::IsProcessRunning(kServerProgramName); }));
}

}  // namespace
}  // namespace mainwindow
