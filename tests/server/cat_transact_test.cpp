// The radio exchange against the simulated radio on a pseudo-terminal, in this process.
#include "server/cat_transact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/wait_until.h"
#include "tools/sim_radio.h"

namespace capstan {
namespace {

using namespace std::chrono_literals;
using tools::SimRadio;

class CatTransactTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(cat.Open(radio.PortPath(), 38400, 8, 'N', 1.0f));
    }

    // Stray bytes that reach the port take a moment to show in its input queue.
    void WaitUntilQueued() {
        ASSERT_TRUE(testsupport::WaitUntil([&] { return BytesQueued(cat.handle) > 0; }));
    }

    int Count(const std::string& command) {
        const auto received = radio.Received();
        return static_cast<int>(std::count(received.begin(), received.end(), command));
    }

    // The radio logs a command as it reads it, which may trail the exchange a little.
    bool ReceivedTimes(const std::string& command, int times) {
        return testsupport::WaitUntil([&] { return Count(command) >= times; }) &&
               Count(command) == times;
    }

    SimRadio radio;
    CatPort cat;
};

TEST_F(CatTransactTest, QueryGetsTheRadiosFrame) {
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014074000");
    EXPECT_EQ(CatTransact(cat, "ID"), "ID0761");
    EXPECT_TRUE(ReceivedTimes("FA", 1));
}

TEST_F(CatTransactTest, QuestionMarkTwiceGivesQuestionMark) {
    radio.SetMode(SimRadio::Mode::Question);
    EXPECT_EQ(CatTransact(cat, "FA"), "?");
    EXPECT_TRUE(ReceivedTimes("FA", 2));
}

TEST_F(CatTransactTest, SilentRadioGetsTwoAttempts) {
    radio.SetMode(SimRadio::Mode::Silent);
    EXPECT_EQ(CatTransact(cat, "FA"), "?");
    EXPECT_TRUE(ReceivedTimes("FA", 2));
}

TEST_F(CatTransactTest, SecondAttemptAfterQuestionMark) {
    radio.SetModeFor(SimRadio::Mode::Question, 1);
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014074000");
    EXPECT_TRUE(ReceivedTimes("FA", 2));
}

TEST_F(CatTransactTest, CutFrameIsReturnedAsItCame) {
    radio.SetModeFor(SimRadio::Mode::Cut, 1);
    EXPECT_EQ(CatTransact(cat, "FB"), "FB007074000");
    EXPECT_TRUE(ReceivedTimes("FB", 1));
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014074000");
}

TEST_F(CatTransactTest, StrayAnswerIsDrainedBeforeTheNextCommand) {
    radio.SendRaw("FB007074000;");
    WaitUntilQueued();
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014074000");
}

// A radio that answers one read after both attempts have given up sends that answer into the
// next exchange, which must not take it for its own: the menus share their letters.
TEST_F(CatTransactTest, LateAnswerToAnotherMenuIsDropped) {
    radio.Set("EX050000", "000");
    radio.Set("EX060000", "111");
    radio.SetReplyDelay(1200ms);
    radio.SetModeFor(SimRadio::Mode::Late, 1);
    EXPECT_EQ(CatTransact(cat, "EX050000"), "?");
    EXPECT_EQ(CatTransact(cat, "EX060000"), "EX060000111");
    // Both answers to the late query have come and gone, the retry's as well.
    EXPECT_TRUE(ReceivedTimes("EX050000", 2));
    EXPECT_EQ(CatTransact(cat, "EX050000"), "EX050000000");
}

// Frames that arrive while an answer is awaited and are not that query's answer, however much
// of the query they share, are passed over; a cut one too.
TEST_F(CatTransactTest, FramesOfOtherQueriesArePassedOver) {
    radio.Set("EX060000", "111");
    const char* const strays[] = {
        "EX050000000;", "EX06000;", "EX;", "EX0600;", "FA014074000;", "IF001014074000;",
    };
    radio.SetReplyDelay(300ms);
    for (const char* stray : strays) {
        SCOPED_TRACE(stray);
        radio.ClearReceived();
        radio.SetModeFor(SimRadio::Mode::Late, 1);
        std::string answer;
        std::thread exchange([&] { answer = CatTransact(cat, "EX060000"); });
        // Received, so the exchange has drained and written: the stray comes before the answer.
        EXPECT_TRUE(radio.WaitForCommand("EX060000", 10s));
        radio.SendRaw(stray);
        exchange.join();
        EXPECT_EQ(answer, "EX060000111");
        EXPECT_TRUE(ReceivedTimes("EX060000", 1));
    }
    // A partial frame of another query, cut off by the idle limit, is no answer either.
    radio.SetMode(SimRadio::Mode::Silent);
    radio.ClearReceived();
    std::string answer;
    std::thread exchange([&] { answer = CatTransact(cat, "EX060000"); });
    EXPECT_TRUE(radio.WaitForCommand("EX060000", 10s));
    radio.SendRaw("EX0500");
    exchange.join();
    EXPECT_EQ(answer, "?");
}

TEST_F(CatTransactTest, SetCommandIsWrittenOnceAndNotRead) {
    EXPECT_EQ(CatTransact(cat, "FA014250000"), "");
    ASSERT_TRUE(radio.WaitForCommand("FA014250000", 10s));
    EXPECT_EQ(radio.Value("FA"), "014250000");

    // A set command the radio refuses leaves its "?;" behind; the next query drains it.
    EXPECT_EQ(CatTransact(cat, "FA1"), "");
    WaitUntilQueued();
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014250000");
    EXPECT_TRUE(ReceivedTimes("FA1", 1));
}

TEST_F(CatTransactTest, ClosedPortGivesNothing) {
    cat.Close();
    EXPECT_EQ(CatTransact(cat, "FA"), "");
    EXPECT_EQ(CatTransact(cat, "FA014074000"), "");
    EXPECT_EQ(cat.name, "");
    EXPECT_TRUE(radio.Received().empty());
}

TEST_F(CatTransactTest, ReopenOnlyWhenSettingsDiffer) {
    EXPECT_EQ(cat.name, radio.PortPath());
    EXPECT_EQ(cat.baud, 38400);
    radio.SendRaw("XX;");
    WaitUntilQueued();
    // Same settings: the port stays as it is, bytes waiting in it included.
    ASSERT_TRUE(cat.Open(radio.PortPath(), 38400, 8, 'N', 1.0f));
    EXPECT_GT(BytesQueued(cat.handle), 0);
    // Any difference reopens it, which empties the buffers.
    ASSERT_TRUE(cat.Open(radio.PortPath(), 9600, 8, 'N', 1.0f));
    EXPECT_EQ(BytesQueued(cat.handle), 0);
    EXPECT_EQ(cat.baud, 9600);
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014074000");
}

TEST_F(CatTransactTest, FailedReopenClosesThePort) {
    EXPECT_FALSE(cat.Open("/dev/capstan-no-such-port", 38400, 8, 'N', 1.0f));
    EXPECT_FALSE(IsHandleOpen(cat.handle));
    EXPECT_EQ(CatTransact(cat, "FA"), "");
    // The recorded settings still name the last port that opened.
    EXPECT_EQ(cat.name, radio.PortPath());
    EXPECT_TRUE(cat.Open(radio.PortPath(), 38400, 8, 'N', 1.0f));
    EXPECT_EQ(CatTransact(cat, "FA"), "FA014074000");
}

}  // namespace
}  // namespace capstan
