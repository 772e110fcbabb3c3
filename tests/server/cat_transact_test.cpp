// The radio exchange against the simulated radio on a pseudo-terminal, in this process.
#include "server/cat_transact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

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
