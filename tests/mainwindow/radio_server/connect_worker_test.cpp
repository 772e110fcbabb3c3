#include "mainwindow/radio_server/connect_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/radio_link.h"
#include "mainwindow/radio_server/config_document.h"
#include "mainwindow/radio_server/server_config_json.h"
#include "tests/support/capstan_process.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/store_fixture.h"
#include "tests/support/wait_until.h"

namespace mainwindow {
namespace {

using namespace std::chrono_literals;
using testsupport::ScriptedPeer;
using testsupport::WaitUntil;

// A server that answers the configuration document and VFO A's frequency.
void Server(ScriptedPeer& peer, const std::string& message) {
    if (message.rfind("CFG", 0) == 0) {
        peer.Send("CFG_OK;");
    } else if (message == "FA") {
        peer.Send("FA014074000;");
    }
}

class ConnectWorkerTest : public testsupport::OpenStoreFixture {
protected:
    void TearDown() override {
        core::RadioLink::Instance().StopPolling();
        core::RadioLink::Instance().Disconnect();
        OpenStoreFixture::TearDown();
    }
    std::unique_ptr<ConnectRequest> Request(int port, ConnectTicket forServer) {
        auto request = std::make_unique<ConnectRequest>();
        request->connecting = connecting;
        request->ticket = forServer;
        request->host = "127.0.0.1";
        request->port = port;
        return request;
    }
    std::unique_ptr<ConnectRequest> Request(int port) { return Request(port, ticket); }
    // Names group 1 so that the configuration document is `bytes` long; gives the name.
    std::string GroupNameForDocumentOf(std::size_t bytes) {
        Sql("INSERT OR REPLACE INTO externals (group_no, group_name, config_no) VALUES (1, '', 1)");
        const std::size_t unnamed = BuildServerConfigJson().value().size();
        const std::string name(bytes - unnamed, 'n');
        Sql("UPDATE externals SET group_name = ? WHERE group_no = 1", {name});
        EXPECT_EQ(BuildServerConfigJson().value().size(), bytes);
        return name;
    }
    void SetUp() override {
        OpenStoreFixture::SetUp();
        const auto started = connecting->TryStart();
        ASSERT_TRUE(started);
        ticket = *started;
    }
    std::shared_ptr<ConnectGate> connecting = std::make_shared<ConnectGate>();
    ConnectTicket ticket = 0;
};

TEST_F(ConnectWorkerTest, ConnectsSendsTheDocumentFirstThenPolls) {
    Sql("UPDATE ports SET port_name = '/dev/pts/9' WHERE port_type = 'cat'");
    ScriptedPeer peer(Server);
    core::RadioLink& link = core::RadioLink::Instance();

    ConnectWorker(Request(peer.port()));
    EXPECT_FALSE(connecting->Running());
    EXPECT_TRUE(link.connected);
    ASSERT_TRUE(peer.WaitFor([](const auto& messages) {
        return std::find(messages.begin(), messages.end(), "FA") != messages.end();
    }));
    const auto messages = peer.Received();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "CFG" + BuildServerConfigJson().value());
    EXPECT_TRUE(WaitUntil([&] { return link.State().vfoAHz == 14074000; }));
}

// Against the real server: a document at its bound is taken and the connection stays; one a
// byte larger is never sent (the server would drop the connection), and the link is up all the
// same, on what the server already has.
TEST_F(ConnectWorkerTest, DocumentUpToTheServersBoundIsSentALargerOneNever) {
    core::RadioLink& link = core::RadioLink::Instance();
    for (const std::size_t size : {kMaxServerConfigBytes, kMaxServerConfigBytes + 1}) {
        SCOPED_TRACE(size);
        const bool taken = size == kMaxServerConfigBytes;
        const std::string name = GroupNameForDocumentOf(size);
        testsupport::CapstanProcess server;
        ASSERT_TRUE(server.StartListening());

        const int disconnects = server.CountInStdout("Client disconnected.");  // its probe's
        testing::internal::CaptureStderr();
        ConnectWorker(Request(server.Port()));
        const std::string warned = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(link.connected);
        // The server names its groups from the last document it took.
        EXPECT_TRUE(link.SendCommand("AG1"));
        EXPECT_TRUE(server.WaitForStdout("Active app set to '" + (taken ? name : "Group 1") +
                                         "' (group 1)"));
        EXPECT_EQ(link.Query("PW"), "PW000") << "the server dropped the connection";
        EXPECT_TRUE(link.connected);
        EXPECT_EQ(server.CountInStdout("Client disconnected."), disconnects);
        EXPECT_EQ(connecting->WithheldConfig(), taken ? std::nullopt : std::optional(size));
        EXPECT_EQ(warned, taken ? "" : "[config] " + ConfigTooLargeText(size) + "\n");

        link.StopPolling();
        link.Disconnect();
        ASSERT_TRUE(connecting->TryStart());
    }
}

TEST_F(ConnectWorkerTest, ReconnectDropsTheOldPollingFirst) {
    ScriptedPeer first(Server);
    ScriptedPeer second(Server);
    core::RadioLink& link = core::RadioLink::Instance();
    ConnectWorker(Request(first.port()));
    ASSERT_TRUE(first.WaitForCount(2));

    ASSERT_TRUE(connecting->TryStart());
    ConnectWorker(Request(second.port()));
    EXPECT_FALSE(connecting->Running());
    EXPECT_TRUE(first.WaitForDisconnect());
    EXPECT_TRUE(second.WaitForCount(2));
    EXPECT_EQ(second.Received().front().rfind("CFG", 0), 0u);
    EXPECT_TRUE(link.connected);
}

TEST_F(ConnectWorkerTest, FailedConnectLeavesTheLinkDownAndClearsTheFlag) {
    int port = 0;
    {
        ScriptedPeer gone(Server);  // a port that was free a moment ago
        port = gone.port();
    }
    StartConnectWorker(Request(port));
    EXPECT_TRUE(WaitUntil([&] { return !connecting->Running(); }));
    EXPECT_FALSE(core::RadioLink::Instance().connected);
}

// A port nothing listens on: a dial there is refused, as before a just started server listens.
int RefusingPort() {
    ScriptedPeer gone(Server);
    return gone.port();
}

// A server that starts listening only after the worker's first tries: with patience the worker
// tries again and connects; without it, one refused try ends the worker.
TEST_F(ConnectWorkerTest, RefusedDialIsTriedAgainOnlyWithPatience) {
    const int refusing = RefusingPort();
    for (const bool patient : {false, true}) {
        SCOPED_TRACE(patient ? "patient" : "one try");
        ScriptedPeer peer(Server);
        std::atomic<int> dials{0};
        auto request = Request(peer.port());
        request->listenPatience = patient ? 60s : 0s;
        request->retryInterval = 10ms;
        request->dial = [&](const std::string& host, int port) {
            return core::RadioLink::Dial(host, ++dials <= 2 ? refusing : port);
        };
        ConnectWorker(std::move(request));
        EXPECT_FALSE(connecting->Running());
        EXPECT_EQ(core::RadioLink::Instance().connected.load(), patient);
        EXPECT_EQ(dials, patient ? 3 : 1);
        if (patient) {
            ASSERT_TRUE(peer.WaitForCount(1));
            EXPECT_EQ(peer.Received().front().rfind("CFG", 0), 0u);
        }
        core::RadioLink::Instance().StopPolling();
        core::RadioLink::Instance().Disconnect();
        ASSERT_TRUE(connecting->TryStart());
    }
}

// A server that never listens: the worker gives up once its patience is spent, and a window's
// close or a change of server ends the tries at once.
TEST_F(ConnectWorkerTest, TriesEndWithThePatienceTheCloseOrAChangeOfServer) {
    const int refusing = RefusingPort();
    std::atomic<int> dials{0};
    const auto countedDial = [&](const std::string& host, int port) {
        ++dials;
        return core::RadioLink::Dial(host, port);
    };
    auto request = Request(refusing);
    request->listenPatience = 300ms;
    request->retryInterval = 10ms;
    request->dial = countedDial;
    ConnectWorker(std::move(request));
    EXPECT_FALSE(core::RadioLink::Instance().connected);
    EXPECT_GT(dials, 1);

    // Patience enough to outlast the test: only the change of server ends it.
    ASSERT_TRUE(connecting->TryStart());
    dials = 0;
    std::atomic<bool> ended{false};
    request = Request(refusing);
    request->listenPatience = 24h;
    request->retryInterval = 10ms;
    request->dial = countedDial;
    std::thread worker([&, r = std::move(request)]() mutable {
        ConnectWorker(std::move(r));
        ended = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return dials >= 2; }));
    connecting->ChangeServer();
    EXPECT_TRUE(WaitUntil([&] { return ended.load(); }));
    worker.join();

    const auto next = connecting->TryStart();
    ASSERT_TRUE(next);
    dials = 0;
    request = Request(refusing, *next);
    request->listenPatience = 24h;
    request->retryInterval = 10ms;
    request->dial = countedDial;
    StartConnectWorker(std::move(request));
    ASSERT_TRUE(WaitUntil([&] { return dials >= 2; }));
    connecting->Close();
    EXPECT_TRUE(WaitUntil([&] { return !connecting->Running(); }));
    EXPECT_FALSE(core::RadioLink::Instance().connected);
}

TEST_F(ConnectWorkerTest, GateOutlivesItsWindow) {
    ScriptedPeer peer(Server);
    auto request = Request(peer.port());
    std::weak_ptr<ConnectGate> watch = connecting;
    connecting.reset();  // the window that asked is gone
    ConnectWorker(std::move(request));
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(core::RadioLink::Instance().connected);
}

// The window's close does not wait for a worker still looking up the server's name, and such
// a worker never uses the link afterwards; a worker using the link is waited for.
TEST_F(ConnectWorkerTest, CloseWaitsForTheLinkButNotForANameLookUp) {
    std::promise<void> lookUpEnds;
    std::atomic<bool> usedLink{false};
    std::thread lookingUp([&, ends = lookUpEnds.get_future()] {
        ends.wait();  // as a resolver that does not answer
        if (connecting->Enter(ticket)) {
            usedLink = true;
            connecting->Leave();
        }
        connecting->Finish(ticket);
    });
    auto closed = std::async(std::launch::async, [&] { connecting->Close(); });
    EXPECT_EQ(closed.wait_for(30s), std::future_status::ready) << "the close waited for a look-up";
    lookUpEnds.set_value();
    lookingUp.join();
    EXPECT_FALSE(usedLink);
    EXPECT_FALSE(connecting->TryStart()) << "a closed window started a worker";

    // A worker turned away at the gate leaves the link alone.
    ScriptedPeer peer(Server);
    ConnectWorker(Request(peer.port()));
    EXPECT_FALSE(core::RadioLink::Instance().connected);
    EXPECT_TRUE(peer.Received().empty());

    auto gate = std::make_shared<ConnectGate>();
    ASSERT_TRUE(gate->Enter(*gate->TryStart()));
    auto waiting = std::async(std::launch::async, [&] { gate->Close(); });
    EXPECT_EQ(waiting.wait_for(200ms), std::future_status::timeout)
        << "the close did not wait for a worker using the link";
    gate->Leave();
    EXPECT_EQ(waiting.wait_for(30s), std::future_status::ready);
}

// An empty document would close the server's keying ports and stop its relays: from a store that
// cannot be read the worker does not connect, and the next try, with the store back, does.
TEST_F(ConnectWorkerTest, NoConnectionOnADocumentTheStoreCannotGive) {
    Sql("UPDATE ports SET port_name = '/dev/pts/9' WHERE port_type = 'cat'");
    const std::string document = BuildServerConfigJson().value();
    core::RadioLink& link = core::RadioLink::Instance();
    {
        ScriptedPeer peer(Server);
        Store().Close();
        ConnectWorker(Request(peer.port()));
        EXPECT_FALSE(connecting->Running());
        EXPECT_FALSE(link.connected);
        EXPECT_TRUE(peer.WaitForDisconnect());
        EXPECT_TRUE(peer.Received().empty());
    }
    ASSERT_TRUE(Store().Open(dbPath));
    ScriptedPeer peer(Server);
    ASSERT_TRUE(connecting->TryStart());
    ConnectWorker(Request(peer.port()));
    EXPECT_TRUE(link.connected);
    ASSERT_TRUE(peer.WaitForCount(2));
    EXPECT_EQ(peer.Received().front(), "CFG" + document);
}

// A change of server while the worker waits for the old server's answer to the document: a
// worker for the new address may start at once, it waits for the old one to let go of the link,
// and the link ends on the new server; the old one is never polled.
TEST_F(ConnectWorkerTest, AChangeOfServerGivesUpTheConnectUnderWay) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ScriptedPeer oldServer([released](ScriptedPeer& p, const std::string& message) {
        if (message.rfind("CFG", 0) == 0) {
            released.wait_for(testsupport::kPatience);
        }
        Server(p, message);
    });
    ScriptedPeer newServer(Server);
    core::RadioLink& link = core::RadioLink::Instance();

    StartConnectWorker(Request(oldServer.port()));
    ASSERT_TRUE(oldServer.WaitForCount(1));
    connecting->ChangeServer();
    EXPECT_FALSE(connecting->Running());
    const auto next = connecting->TryStart();
    ASSERT_TRUE(next) << "the worker given up on held back the next one";
    StartConnectWorker(Request(newServer.port(), *next));
    release.set_value();

    EXPECT_TRUE(oldServer.WaitForDisconnect());
    ASSERT_TRUE(newServer.WaitFor([](const auto& messages) {
        return std::find(messages.begin(), messages.end(), "FA") != messages.end();
    }));
    EXPECT_EQ(newServer.Received().front().rfind("CFG", 0), 0u);
    EXPECT_TRUE(WaitUntil([&] { return !connecting->Running(); }));
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(oldServer.Received().size(), 1u) << oldServer.Received().back();
    // The worker given up on can no longer enter, so it never disturbs the new connection.
    EXPECT_FALSE(connecting->Enter(ticket));
}

TEST_F(ConnectWorkerTest, CommandListGoesOutInOrderWithPollingPaused) {
    std::atomic<bool> pausedThroughout{true};
    core::RadioLink& link = core::RadioLink::Instance();
    ScriptedPeer peer([&](ScriptedPeer& p, const std::string& message) {
        if (message.rfind("MD0", 0) == 0 || message.rfind("FA0", 0) == 0) {
            pausedThroughout = pausedThroughout && link.pollPaused;
        }
        Server(p, message);
    });
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    SendCommandList({"MD02", "FA014074000", "MD03"});
    EXPECT_FALSE(link.pollPaused);
    ASSERT_TRUE(peer.WaitForCount(3));
    EXPECT_EQ(peer.Received(), (std::vector<std::string>{"MD02", "FA014074000", "MD03"}));
    EXPECT_TRUE(pausedThroughout);
}

}  // namespace
}  // namespace mainwindow
