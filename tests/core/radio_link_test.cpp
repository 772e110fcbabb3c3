#include "core/radio_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scripted_peer.h"
#include "tests/support/wait_until.h"

namespace core {
namespace {

using namespace std::chrono_literals;
using testsupport::ScriptedPeer;

using testsupport::WaitUntil;

// A peer that answers from a fixed table and ignores everything else.
ScriptedPeer::Handler Answering(std::map<std::string, std::string> replies) {
    return [replies = std::move(replies)](ScriptedPeer& peer, const std::string& message) {
        auto found = replies.find(message);
        if (found != replies.end()) {
            peer.Send(found->second);
        }
    };
}

TEST(RadioLinkOffline, FailsQuietlyWithoutAConnection) {
    RadioLink link;
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(link.Query("FA"), "");
    EXPECT_FALSE(link.SendCommand("FA014074000"));
    EXPECT_FALSE(link.SetCwKey(true));
    link.SendConfig("{}");
    link.StopPolling();
    EXPECT_FALSE(link.connected);
}

TEST(RadioLinkOffline, ConnectFailsOnARefusedPort) {
    int freePort;
    {
        ScriptedPeer gone(nullptr);
        freePort = gone.port();
    }
    RadioLink link;
    EXPECT_FALSE(link.Connect("127.0.0.1", freePort));
    EXPECT_FALSE(link.connected);
    EXPECT_FALSE(link.Connect("", freePort));
}

struct ReplyCase {
    std::string name;
    std::string command;
    std::string reply;  // bytes the peer sends back, as one write
    std::string expected;
};

TEST(RadioLinkQuery, TakesTheFirstFrameThatStartsWithTheCommand) {
    const std::vector<ReplyCase> cases = {
        {"plain answer", "FA", "FA014074000;", "FA014074000"},
        {"verb answer is longer than the verb", "QUIT", "QUIT_OK;", "QUIT_OK"},
        {"error for this command", "FA", "ERRFA;", ""},
        {"error for another command", "FA", "ERRFB;", ""},
        {"bare error", "FA", "ERR;", ""},
        {"error after a mismatch", "FA", "FB1;ERRFA;FA2;", ""},
        {"three mismatches are dropped", "FA", "FB1;FB2;FB3;FA014074000;", "FA014074000"},
        {"four mismatches give up", "FA", "FB1;FB2;FB3;FB4;FA014074000;", ""},
        {"a frame shorter than the command is a mismatch", "FA", "F;FA1;", "FA1"},
        {"an empty frame ends the query", "FA", ";FA1;", ""},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(Answering({{c.command, c.reply}}));
        RadioLink link;
        ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
        EXPECT_EQ(link.Query(c.command), c.expected);
        EXPECT_TRUE(link.connected);
    }
}

TEST(RadioLinkQuery, LateAnswerTimesOutAndIsDroppedByTheNextQuery) {
    // The error frame stands for a late answer to an earlier query that reaches the link while
    // it waits for the answer to MD0.
    ScriptedPeer peer(Answering({{"FB", "FB007030000;"}, {"MD0", "ERRFA;MD02;"}}));
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));

    EXPECT_EQ(link.Query("FA"), "");  // no answer within the receive time-out
    EXPECT_TRUE(link.connected);

    peer.Send("FA014074000;");  // the answer turns up after all
    EXPECT_EQ(link.Query("FB"), "FB007030000");

    // A late error frame ends the exchange it arrives in.
    EXPECT_EQ(link.Query("MD0"), "");
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(link.Query("FB"), "FB007030000");  // the unread "MD02" is dropped here
}

// Frames that nobody asked for (a server flooding unsolicited frames, answers to queries that
// gave up) and that were already there when a query is sent are never taken for its answer.
TEST(RadioLinkQuery, FramesWaitingBeforeAQueryAreThrownAway) {
    const std::string stale = "FB000000001;TX1;MD03;ERRPC;";
    std::string flood;
    for (int i = 0; i < 300; ++i) {
        flood += stale;
    }
    struct Case {
        const char* name;
        std::string after;  // sent straight after the answer to FA, in the same write
    };
    const Case cases[] = {
        {"in the link's own buffer", stale},
        {"still on the socket, beyond what one receive takes", flood},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(Answering({{"FA", "FA014074000;" + c.after},
                                     {"FB", "FB007030000;"},
                                     {"TX", "TX0;"},
                                     {"MD0", "MD02;"},
                                     {"PC", "PC050;"}}));
        RadioLink link;
        ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
        EXPECT_EQ(link.Query("FA"), "FA014074000");
        EXPECT_EQ(link.Query("FB"), "FB007030000");
        EXPECT_EQ(link.Query("TX"), "TX0");
        EXPECT_EQ(link.Query("MD0"), "MD02");
        EXPECT_EQ(link.Query("PC"), "PC050");
        EXPECT_TRUE(link.connected);
    }
}

// One byte without ";" every 300 ms, each within the 500 ms a receive may wait: the query
// still ends in its time, as against a silent server, and the link stays up.
TEST(RadioLinkQuery, ATrickleWithoutFrameEndsCannotHoldAQuery) {
    std::atomic<bool> answering{false};
    ScriptedPeer peer([&](ScriptedPeer& p, const std::string& message) {
        if (answering && message == "FA") {
            p.Send("FA014074000;");
        }
    });
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    peer.SendEvery("0", 300ms);

    auto query = std::async(std::launch::async, [&] { return link.Query("FA"); });
    const bool ended = query.wait_for(testsupport::kPatience) == std::future_status::ready;
    if (!ended) {
        peer.CloseConnection();  // frees the query, so that the test can fail
    }
    ASSERT_TRUE(ended) << "the trickle held the query";
    EXPECT_EQ(query.get(), "");
    EXPECT_TRUE(link.connected);

    // Once the trickle stops, what it left never spoils an answer.
    peer.StopSending();
    answering = true;
    EXPECT_TRUE(WaitUntil([&] { return link.Query("FA") == "FA014074000"; }));
}

TEST(RadioLinkQuery, JoinsAFrameSplitAcrossReceives) {
    ScriptedPeer peer([](ScriptedPeer& p, const std::string& message) {
        if (message == "FA") {
            // Spaced out so the pieces arrive in separate receives.
            for (const char* piece : {"F", "A0140", "74000;"}) {
                p.Send(piece);
                std::this_thread::sleep_for(30ms);
            }
        }
    });
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    EXPECT_EQ(link.Query("FA"), "FA014074000");
}

TEST(RadioLinkConnection, PeerClosingClearsConnected) {
    ScriptedPeer peer([](ScriptedPeer& p, const std::string& message) {
        if (message == "FA") {
            p.CloseConnection();
        }
    });
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    EXPECT_EQ(link.Query("FA"), "");
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(link.Query("FA"), "");
    EXPECT_EQ(peer.Received(), std::vector<std::string>{"FA"});
}

TEST(RadioLinkConnection, SendingToAClosedPeerNeverEndsTheProcess) {
    ScriptedPeer peer([](ScriptedPeer& p, const std::string&) { p.CloseConnection(); });
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(link.SendCommand("FA014074000"));
    ASSERT_TRUE(peer.WaitForDisconnect());
    // The first sends after the close may still be accepted locally; a later one fails once
    // the peer has reset the connection, and must not raise a signal.
    EXPECT_TRUE(WaitUntil([&] { return !link.SendCommand("FA014074000"); }));
    EXPECT_FALSE(link.connected);
}

TEST(RadioLinkConnection, PeerStreamingWithoutFrameEndsFailsTheLink) {
    ScriptedPeer peer([](ScriptedPeer& p, const std::string& message) {
        if (message == "FA") {
            p.Send(std::string(1024 * 1024, 'x'));  // blocks until read or refused
        }
    });
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    EXPECT_EQ(link.Query("FA"), "");
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(peer.WaitForDisconnect());
}

TEST(RadioLinkConnection, ConnectAgainDropsTheOldConnection) {
    ScriptedPeer peer(Answering({{"FA", "FA014074000;"}}));
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    // The peer serves one connection at a time: the second is reached only once the first
    // has been closed.
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    EXPECT_EQ(link.Query("FA"), "FA014074000");
    link.Disconnect();
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(peer.WaitForDisconnect());
}

TEST(RadioLinkSafety, RefusesCommandsThatHoldAFrameTerminator) {
    ScriptedPeer peer(Answering({{"ID", "ID0761;"}}));
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));

    EXPECT_EQ(link.Query("FA014074000;PT1"), "");
    // Nothing sent, and the caller told so; the link stays up.
    EXPECT_FALSE(link.SendCommand("FA014074000;PT1"));
    EXPECT_FALSE(link.SendCommand(";"));
    EXPECT_TRUE(link.connected);
    EXPECT_TRUE(link.SetCwKey(true));
    EXPECT_TRUE(link.SetCwKey(false));
    EXPECT_EQ(link.Query("ID"), "ID0761");

    EXPECT_EQ(peer.Received(), (std::vector<std::string>{"CK1", "CK0", "ID"}));
}

TEST(RadioLinkConfig, WaitsLongForTheReplyAndSendsTheDocumentWhole) {
    std::atomic<bool> replied{false};
    ScriptedPeer peer([&](ScriptedPeer& p, const std::string& message) {
        if (message.rfind("CFG", 0) == 0) {
            // Longer than a query's time-out, as when the server opens slow ports.
            std::this_thread::sleep_for(1500ms);
            replied = true;
            p.Send("CFG_OK;");
        } else if (message == "FA") {
            p.Send("FA014074000;");
        }
    });
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));

    link.SendConfig(R"({"ports":{"CAT":{"port":"NONE"}}})");
    EXPECT_TRUE(replied);  // it returned only after the reply came
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(link.Query("FA"), "FA014074000");
    ASSERT_FALSE(peer.Received().empty());
    EXPECT_EQ(peer.Received().front(), R"(CFG{"ports":{"CAT":{"port":"NONE"}}})");

    // The short time-out is back: an unanswered query gives up long before the long one.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.Query("XX"), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(link.connected);
}

TEST(RadioLinkConfig, DocumentIsNotRefusedForItsFrameTerminators) {
    ScriptedPeer peer(Answering({{R"(CFG{"name":"a)", "CFG_OK;"}}));
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    link.SendConfig(R"({"name":"a;b"})");
    ASSERT_TRUE(peer.WaitForCount(2));
    EXPECT_EQ(peer.Received(), (std::vector<std::string>{R"(CFG{"name":"a)", R"(b"})"}));
}

// Canned answers for every poll command.
const std::map<std::string, std::string> kPollReplies = {
    {"FA", "FA014074000;"},
    {"FB", "FB007030000;"},
    {"IF", "IF001014074000-015010200000;"},
    {"OI", "OI001007030000+002001200000;"},
    {"VS", "VS1;"},
    {"ST", "ST1;"},
    {"RT", "RT1;"},
    {"XT", "XT0;"},
    {"PW", "PW0045;"},
    {"PC", "PC050;"},
    {"MD0", "MD02;"},
    {"MD1", "MD13;"},
    {"BI", "BI1;"},
    {"FN", "FN1;"},
    {"TX", "TX0;"},
    {"NR0", "NR01;"},
    {"NB0", "NB01;"},
    {"RL0", "RL012;"},
    {"NL0", "NL0005;"},
    {"RF0", "RF02;"},
    {"RA0", "RA01;"},
    {"PA0", "PA02;"},
    {"GT0", "GT03;"},
    {"BC0", "BC01;"},
    {"BP00", "BP00001;"},
    {"PR0", "PR01;"},
};

template <std::size_t N>
std::vector<std::string> Only(const std::vector<std::string>& messages,
                              const std::string_view (&table)[N]) {
    std::vector<std::string> kept;
    for (const std::string& m : messages) {
        if (std::find(std::begin(table), std::end(table), m) != std::end(table)) {
            kept.push_back(m);
        }
    }
    return kept;
}

// True when `sent` is the table over and over, in order, from its first command.
template <std::size_t N>
bool RepeatsInOrder(const std::vector<std::string>& sent, const std::string_view (&table)[N]) {
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != table[i % N]) {
            return false;
        }
    }
    return true;
}

TEST(RadioLinkPolling, SendsBothTablesInOrderAndFillsTheCache) {
    ScriptedPeer peer(Answering(kPollReplies));
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    link.StartPolling();

    const auto& fast = RadioLink::kFastPollCommands;
    const auto& slow = RadioLink::kSlowPollCommands;
    ASSERT_TRUE(peer.WaitFor([&](const std::vector<std::string>& m) {
        return Only(m, fast).size() >= 2 * std::size(fast) &&
               Only(m, slow).size() >= 2 * std::size(slow);
    }));
    link.StopPolling();
    const RadioState& s = link.State();

    const std::vector<std::string> sent = peer.Received();
    EXPECT_TRUE(RepeatsInOrder(Only(sent, fast), fast));
    EXPECT_TRUE(RepeatsInOrder(Only(sent, slow), slow));
    EXPECT_EQ(Only(sent, fast).size() + Only(sent, slow).size(), sent.size());

    EXPECT_EQ(s.vfoAHz, 14074000);
    EXPECT_EQ(s.vfoBHz, 7030000);
    EXPECT_EQ(s.ifClarOffsetHz, -150);
    EXPECT_EQ(s.oiClarOffsetHz, 20);
    EXPECT_EQ(s.vfoAIsMain, 0);
    EXPECT_EQ(s.txState, 0);
    EXPECT_EQ(s.preamp, 2);
    EXPECT_EQ(s.outputWatts, 45);
    EXPECT_EQ(s.modeMain, '2');
    EXPECT_EQ(s.modeSub, '3');
    EXPECT_EQ(s.nrLevel, 12);
    EXPECT_EQ(s.roofingCode, '2');
    EXPECT_EQ(s.manualNotchOn, 1);

    // Stopping closed the connection.
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(peer.WaitForDisconnect());
}

TEST(RadioLinkPolling, PauseStopsTheCycleBeforeItsNextCommand) {
    RadioLink link;
    std::atomic<bool> paused{false};
    ScriptedPeer peer([&](ScriptedPeer& p, const std::string& message) {
        // The pause lands while the fast cycle waits for its third answer.
        if (message == "IF" && !paused) {
            link.pollPaused = true;
            paused = true;
        }
        p.Send(kPollReplies.at(message));
    });
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    link.StartPolling();

    const auto& fast = RadioLink::kFastPollCommands;
    ASSERT_TRUE(WaitUntil([&] { return paused.load(); }));
    // Three fast periods without a further fast command: the cycle stopped at the pause.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(Only(peer.Received(), fast), (std::vector<std::string>{"FA", "FB", "IF"}));

    // Clearing the pause starts a new cycle from its first command.
    link.pollPaused = false;
    ASSERT_TRUE(peer.WaitFor([&](const auto& m) { return Only(m, fast).size() >= 5; }));
    link.StopPolling();
    const std::vector<std::string> sent = Only(peer.Received(), fast);
    EXPECT_EQ((std::vector<std::string>(sent.begin(), sent.begin() + 5)),
              (std::vector<std::string>{"FA", "FB", "IF", "FA", "FB"}));
}

TEST(RadioLinkPolling, StopWhileNotPollingLeavesTheSocketOpen) {
    ScriptedPeer peer(Answering({{"FA", "FA014074000;"}}));
    RadioLink link;
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port()));
    link.StopPolling();
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(link.Query("FA"), "FA014074000");
}

}  // namespace
}  // namespace core
