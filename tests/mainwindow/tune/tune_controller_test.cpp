// The tune sequence through the real radio link against a recording server: what goes out at
// the press and the release, in which order, and the pauses that separate it.
#include "mainwindow/tune/tune_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <thread>

#include "core/radio_link.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/store_fixture.h"
#include "tests/support/wait_until.h"

namespace mainwindow {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Replies = std::map<std::string, std::string>;
using testsupport::ScriptedPeer;
using testsupport::WaitUntil;

// The radio before a tune: 50 W, USB on both sides, break-in off, no split.
const Replies kRadio{
    {"PC", "PC050"}, {"MD0", "MD02"}, {"MD1", "MD12"},       {"BI", "BI0"},
    {"ST", "ST0"},   {"KS", "KS025"}, {"KM5", "KM5CQ TEST"}, {"EX020210", "EX0202101"},
};

// The server's scheduling can hold back the arrival of the frame before a pause by this much,
// which shortens the pause as the server sees it.
constexpr auto kArrivalSlack = 50ms;

bool IsPollQuery(const std::string& message) {
    const auto in = [&](const auto& table) {
        return std::find(std::begin(table), std::end(table), message) != std::end(table);
    };
    return in(core::RadioLink::kFastPollCommands) || in(core::RadioLink::kSlowPollCommands);
}

class TuneTest : public testsupport::OpenStoreFixture {
protected:
    void TearDown() override {
        controller.reset();
        link().StopPolling();
        link().Disconnect();
        link().pollPaused = false;
        OpenStoreFixture::TearDown();
    }

    static core::RadioLink& link() { return core::RadioLink::Instance(); }

    // A server answering `replies` (and any other poll query with a 0), with the radio-state
    // cache filled from it by one whole poll cycle; polling then pauses, so only the tune talks.
    void Connect(const Replies& replies) {
        peer = std::make_unique<ScriptedPeer>([replies](ScriptedPeer& p, const std::string& m) {
            if (const auto found = replies.find(m); found != replies.end()) {
                p.Send(found->second + ";");
            } else if (IsPollQuery(m)) {
                p.Send(m + "0;");
            }
        });
        ASSERT_TRUE(link().Connect("127.0.0.1", peer->port()));
        link().StartPolling();
        ASSERT_TRUE(peer->WaitFor([](const auto& messages) {
            return std::count(messages.begin(), messages.end(), "PR0") >= 1 &&
                   std::count(messages.begin(), messages.end(), "XT") >= 1;
        }));
        link().pollPaused = true;
    }

    // What the tune sent, poll queries left out.
    std::vector<ScriptedPeer::Frame> TuneFrames() const {
        std::vector<ScriptedPeer::Frame> frames;
        for (auto& frame : peer->Frames()) {
            if (!IsPollQuery(frame.text)) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
    std::vector<std::string> TuneCommands() const {
        std::vector<std::string> texts;
        for (const auto& frame : TuneFrames()) {
            texts.push_back(frame.text);
        }
        return texts;
    }

    // What the tune sent once the server has as many commands as expected (the last ones may
    // still be on their way when the worker is done).
    std::vector<std::string> SentCommands(std::size_t count) const {
        peer->WaitFor([count](const auto& messages) {
            return static_cast<std::size_t>(std::count_if(
                       messages.begin(), messages.end(),
                       [](const std::string& m) { return !IsPollQuery(m); })) >= count;
        });
        return TuneCommands();
    }

    bool WaitRestored() {
        return WaitUntil([&] { return !controller->State().tuneRestoring; });
    }

    std::unique_ptr<TuneController> controller = std::make_unique<TuneController>();
    std::unique_ptr<ScriptedPeer> peer;
};

TEST_F(TuneTest, HeldTuneKeysAtTunePowerThenIdentifiesAndRestoresTheRadio) {
    Sql("UPDATE configuration SET tune_power = 25, call_sign = ' ET '");
    Connect(kRadio);
    std::atomic<int> restoredCalls{0};
    controller->SetRestoredCallback([&] { ++restoredCalls; });

    const auto pressed = Clock::now();
    ASSERT_EQ(controller->Press(), TunePress::Started);
    EXPECT_TRUE(controller->State().tuning);
    ASSERT_TRUE(WaitUntil([&] { return controller->State().tuneKeyed.load(); }));
    // Two settling pauses of 100 ms before the key goes down.
    EXPECT_GE(Clock::now() - pressed, 200ms);
    EXPECT_EQ(SentCommands(4), (std::vector<std::string>{"PC025", "MD03", "BI1", "CK1"}));

    const auto released = Clock::now();
    ASSERT_TRUE(controller->Release());
    EXPECT_FALSE(controller->State().tuning);
    EXPECT_TRUE(controller->State().tuneRestoring);
    ASSERT_TRUE(WaitRestored());
    // The identification's pauses, the 740 ms of "ET" among them, and the 50 ms after TX0.
    EXPECT_GE(Clock::now() - released, 50ms + 50ms + 100ms + 740ms + 50ms + 50ms + 50ms);
    EXPECT_EQ(restoredCalls, 1);

    const std::vector<std::string> expected{
        "PC025",     "MD03",      "BI1",   "CK1",      "CK0", "KS",    "KM5",
        "EX020210",  "EX0202100", "KS035", "KM5de ET", "KYA", "KS025", "KM5CQ TEST",
        "EX0202101", "TX0",       "PC050", "BI0",      "MD02"};
    EXPECT_EQ(SentCommands(expected.size()), expected);

    const auto frames = TuneFrames();
    const auto at = [&](const std::string& text) {
        return std::find_if(frames.begin(), frames.end(),
                            [&](const auto& f) { return f.text == text; })
            ->at;
    };
    EXPECT_GE(at("KS025") - at("KYA"), 740ms - kArrivalSlack);
    EXPECT_GE(at("CK1") - at("MD03"), 200ms - kArrivalSlack);
    EXPECT_FALSE(controller->Release());  // a second release does nothing
}

TEST_F(TuneTest, SequencesForTheRadioAndTheCallSign) {
    const std::vector<std::string> carrier{"PC010", "MD03", "BI1", "CK1", "CK0"};
    const std::vector<std::string> restoreUsb{"TX0", "PC050", "BI0", "MD02"};
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto with = [](Replies changes) {
        Replies replies = kRadio;
        for (auto& [command, answer] : changes) {
            replies[command] = answer;
        }
        return replies;
    };
    const std::vector<std::string> reads{"KS", "KM5", "EX020210"};
    // "de " and 48 characters overflow memory 5 by one.
    const std::string kLongCallSign(48, 'K');
    const struct {
        const char* name;
        const char* callSign;
        Replies replies;
        bool releaseAtOnce;
        std::vector<std::string> expected;
    } cases[] = {
        {"a click before the key went down still keys first", "", kRadio, true,
         join(carrier, restoreUsb)},
        {"split tunes and restores the sub side",
         "",
         with({{"ST", "ST1"}, {"MD1", "MD1C"}, {"BI", "BI1"}, {"PC", "PC100"}}),
         false,
         {"PC010", "MD13", "BI1", "CK1", "CK0", "TX0", "PC100", "BI1", "MD1C"}},
        {"no mode read yet leaves the mode alone", "", with({{"MD0", "MD0"}}), false,
         join(carrier, {"TX0", "PC050", "BI0"})},
        {"keyer speed unreadable: the keyer is left alone", "W1AW", with({{"KS", "ERRKS"}}), false,
         join(join(carrier, reads), restoreUsb)},
        {"memory 5 unreadable: the keyer is left alone", "W1AW", with({{"KM5", "ERRKM5"}}), false,
         join(join(carrier, reads), restoreUsb)},
        {"menu unreadable: put back as 0", "W1AW", with({{"EX020210", "ERREX020210"}}), false,
         join(join(join(carrier, reads),
                   {"EX0202100", "KS035", "KM5de W1AW", "KYA", "KS025", "KM5CQ TEST", "EX0202100"}),
              restoreUsb)},
        {"empty memory 5 is not written back", "W1AW", with({{"KM5", "KM5"}}), false,
         join(join(join(carrier, reads),
                   {"EX0202100", "KS035", "KM5de W1AW", "KYA", "KS025", "EX0202101"}),
              restoreUsb)},
        // Stored behind the dialog's back (an imported database): no identification at all,
        // so memory 5 is never played, and the restore follows the key at once.
        {"a call sign one over memory 5 is not sent", kLongCallSign.c_str(), kRadio, false,
         join(carrier, restoreUsb)},
        {"a call sign holding \";\" is not sent", "W1;AW", kRadio, false,
         join(carrier, restoreUsb)},
        {"a call sign outside ASCII is not sent", "F4\xC3\x89TY", kRadio, false,
         join(carrier, restoreUsb)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("UPDATE configuration SET call_sign = ?", {c.callSign});
        Connect(c.replies);
        ASSERT_EQ(controller->Press(), TunePress::Started);
        if (!c.releaseAtOnce) {
            ASSERT_TRUE(WaitUntil([&] { return controller->State().tuneKeyed.load(); }));
        }
        ASSERT_TRUE(controller->Release());
        ASSERT_TRUE(WaitRestored());
        EXPECT_EQ(SentCommands(c.expected.size()), c.expected);
        link().StopPolling();
        link().Disconnect();
        link().pollPaused = false;
    }
}

// The key-down waits behind a configuration exchange longer than any fixed wait for it would
// last; the key-up still comes after it.
TEST_F(TuneTest, KeyComesUpOnlyAfterItWentDownBehindASlowConfigurationExchange) {
    peer = std::make_unique<ScriptedPeer>([](ScriptedPeer& p, const std::string& m) {
        if (m.rfind("CFG", 0) == 0) {
            std::this_thread::sleep_for(6s);
            p.Send("CFG_OK;");
        }
    });
    ASSERT_TRUE(link().Connect("127.0.0.1", peer->port()));
    std::thread exchange([] { link().SendConfig("{}"); });
    ASSERT_TRUE(peer->WaitForCount(1));

    ASSERT_EQ(controller->Press(), TunePress::Started);
    ASSERT_TRUE(controller->Release());
    EXPECT_TRUE(WaitUntil([&] { return !controller->State().tuneRestoring; }, 30s));
    exchange.join();
    // Nothing was polled: power and mode are left alone, break-in reads 0.
    EXPECT_EQ(SentCommands(8), (std::vector<std::string>{"CFG{}", "PC010", "MD03", "BI1", "CK1",
                                                         "CK0", "TX0", "BI0"}));
}

TEST_F(TuneTest, PressesThatDoNothing) {
    // Not connected: the button acts as a plain one.
    EXPECT_EQ(controller->Press(), TunePress::NotConnected);
    EXPECT_FALSE(controller->State().tuning);

    Connect(kRadio);
    for (const char* tuner : {"1", "2"}) {
        Sql("UPDATE configuration SET use_internal_tuner = ?", {tuner});
        controller->LoadTuneSettings();
        EXPECT_EQ(controller->Press(), TunePress::Consumed) << tuner;
    }
    EXPECT_TRUE(TuneCommands().empty());

    // The tuner type that decides is the one loaded before: this press loads 1 and still
    // tunes; the next one is refused.
    Sql("UPDATE configuration SET use_internal_tuner = 0");
    controller->LoadTuneSettings();
    Sql("UPDATE configuration SET use_internal_tuner = 1");
    ASSERT_EQ(controller->Press(), TunePress::Started);
    EXPECT_EQ(controller->Settings().tunerType, 1);
    EXPECT_EQ(controller->Press(), TunePress::Consumed);  // already tuning
    ASSERT_TRUE(controller->Release());
    EXPECT_EQ(controller->Press(), TunePress::Consumed);  // restoring, or refused by type 1
    ASSERT_TRUE(WaitRestored());
    EXPECT_EQ(controller->Press(), TunePress::Consumed);
    EXPECT_EQ(SentCommands(9), (std::vector<std::string>{"PC010", "MD03", "BI1", "CK1", "CK0",
                                                         "TX0", "PC050", "BI0", "MD02"}));
}

TEST_F(TuneTest, ControllerGoingAwayMidTuneReleasesTheKeyWithoutCallingBack) {
    Connect(kRadio);
    std::atomic<bool> calledBack{false};
    controller->SetRestoredCallback([&] { calledBack = true; });
    ASSERT_EQ(controller->Press(), TunePress::Started);
    controller.reset();  // returns once the workers are done
    EXPECT_EQ(SentCommands(9), (std::vector<std::string>{"PC010", "MD03", "BI1", "CK1", "CK0",
                                                         "TX0", "PC050", "BI0", "MD02"}));
    EXPECT_FALSE(calledBack);
}

}  // namespace
}  // namespace mainwindow
