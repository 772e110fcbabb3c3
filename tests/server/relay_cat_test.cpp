// CAT relays in process: the test plays the external programs on pseudo-terminals against the
// simulated radio.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "relay_rig.h"

namespace relay_test {
namespace {

using Commands = std::vector<std::string>;

// Fixture for CAT relays. Each test builds its "ext_groups" JSON from pseudo-terminals on which
// the test plays the external program.
class CatRelayTest : public RelayTest {
protected:
    // One group with a CAT port on `port`.
    static std::string CatGroup(const std::string& number, const PtyEnd& port) {
        // Produces one JSON member, for example "1":{"cat":<port object>}, which callers wrap in
        // braces.
        return "\"" + number + "\":{\"cat\":" + PortJson(port.Path()) + "}";
    }
};

TEST_F(CatRelayTest, DefaultGroupIsActiveFromTheStart) {
    PtyEnd program;
    // Group -1 needs no SetActive call. Its set command reaches the radio, as the value the radio
    // then holds shows.
    StartRelays("{" + CatGroup("-1", program) + "}");
    program.Send("FA014250000;FA;");
    EXPECT_EQ(program.ReadFrame(), "FA014250000;");
    EXPECT_EQ(radio.Value("FA"), "014250000");
}

TEST_F(CatRelayTest, InactiveGroupIsAnsweredButSetsNothing) {
    PtyEnd program;
    StartRelays("{" + CatGroup("1", program) + "}");
    // Group 1 is never made active. The two queries are still forwarded and answered with the
    // radio's own values, while the set command is dropped.
    program.Send("FA014250000;FA;MD0;");
    EXPECT_EQ(program.ReadFrame(), "FA014074000;");
    EXPECT_EQ(program.ReadFrame(), "MD02;");
    EXPECT_EQ(radio.Received(), (Commands{"FA", "MD0"})) << "the set command never went out";
    EXPECT_EQ(radio.Value("FA"), "014074000");
}

TEST_F(CatRelayTest, ActiveGroupChangesBetweenTwoCommands) {
    PtyEnd one;
    PtyEnd two;
    // Two groups share one radio. Only the active group's FA set takes effect, and both programs
    // read the same radio value.
    StartRelays("{" + CatGroup("1", one) + "," + CatGroup("2", two) + "}");
    SetActive(1);
    one.Send("FA014100000;FA;");
    EXPECT_EQ(one.ReadFrame(), "FA014100000;");
    two.Send("FA014200000;FA;");
    EXPECT_EQ(two.ReadFrame(), "FA014100000;");

    SetActive(2);
    two.Send("FA014200000;FA;");
    EXPECT_EQ(two.ReadFrame(), "FA014200000;");
    one.Send("FA014100000;FA;");
    EXPECT_EQ(one.ReadFrame(), "FA014200000;");
}

TEST_F(CatRelayTest, CommandsAreUpperCasedAndVerbsMeanNothing) {
    PtyEnd program;
    StartRelays("{" + CatGroup("-1", program) + "}");
    // Lower-case input reaches the radio upper-cased, and a set command such as "fb007100000"
    // passes through from the active group.
    program.Send("fa;Md0;fb007100000;");
    EXPECT_EQ(program.ReadFrame(), "FA014074000;");
    EXPECT_EQ(program.ReadFrame(), "MD02;");
    // The server's own verbs are plain CAT commands here: "AG0" is the radio's query.
    program.Send("ag0;");
    EXPECT_EQ(program.ReadFrame(), "?;");
    program.Send("FB;");
    EXPECT_EQ(program.ReadFrame(), "FB007100000;");
    EXPECT_EQ(radio.Received(), (Commands{"FA", "MD0", "FB007100000", "AG0", "AG0", "FB"}));
}

// A group that is never active still gets "?" for each query that yields no usable answer.
TEST_F(CatRelayTest, QueryWithoutUsableAnswerGetsQuestionMark) {
    PtyEnd program;
    StartRelays("{" + CatGroup("1", program) + "}");
    // Silent gives no reply at all and Question replies "?". Both reach the program as "?;", and
    // so does a query after the server's CAT port is closed.
    radio.SetMode(tools::SimRadio::Mode::Silent);
    program.Send("FA;");
    EXPECT_EQ(program.ReadFrame(), "?;");
    radio.SetMode(tools::SimRadio::Mode::Question);
    program.Send("FB;");
    EXPECT_EQ(program.ReadFrame(), "?;");
    radio.SetMode(tools::SimRadio::Mode::Normal);
    server.cat.Close();
    program.Send("FA;");
    EXPECT_EQ(program.ReadFrame(), "?;") << "CAT port closed";
}

TEST_F(CatRelayTest, CommandWithoutTerminatorEndsAfterIdleTime) {
    PtyEnd program;
    StartRelays("{" + CatGroup("-1", program) + "}");
    // With no ';' sent, the relay ends the command once the line falls idle and answers it as the
    // FB query.
    program.Send("FB");
    EXPECT_EQ(program.ReadFrame(), "FB007074000;");
}

TEST_F(CatRelayTest, OverlongTextIsNoCommand) {
    PtyEnd program;
    StartRelays("{" + CatGroup("-1", program) + "}");
    // The 3002 bytes before the first ';' are thrown away unsent, so the radio hears only the
    // following FA query.
    program.Send("FA" + std::string(3000, '1') + ";FA;");
    EXPECT_EQ(program.ReadFrame(), "FA014074000;");
    EXPECT_EQ(radio.Received(), (Commands{"FA"}));
}

TEST_F(CatRelayTest, StopIsNotHeldUpByAProgramThatNeverEndsACommand) {
    PtyEnd program;
    StartRelays("{" + CatGroup("-1", program) + "}");
    std::atomic<bool> streaming{true};
    std::atomic<int> sent{0};
    // Sends a lone "F" every 5 ms, so the relay always sees fresh bytes and never a terminator.
    std::thread streamer([&] {
        while (streaming.load()) {
            program.pty.Write("F");
            ++sent;
            std::this_thread::sleep_for(5ms);
        }
    });
    // Waiting for 20 bytes makes sure the relay is mid-command when Stop is called.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return sent.load() >= 20; }));
    auto stopped = std::async(std::launch::async, [&] { server.relays->Stop(); });
    const bool ended = stopped.wait_for(kPatience) == std::future_status::ready;
    streaming = false;  // lets a hanging relay reach its idle limit, so the test can end
    streamer.join();
    // Joining here keeps the async task from outliving the lambdas' captured locals.
    stopped.wait();
    EXPECT_TRUE(ended) << "Stop waited for the program's ';'";
    // After Stop the program's port must be closed again, so a probe can open it.
    EXPECT_FALSE(program.Held());
}

}  // namespace
}  // namespace relay_test
