// The link against the real Capstan program, with the simulated radio as its CAT port.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/radio_link.h"
#include "tests/support/capstan_process.h"
#include "tests/support/wait_until.h"
#include "tools/sim_radio.h"

namespace core {
namespace {

using namespace std::chrono_literals;

// The whole chain (link, server, radio) gets a little longer than the usual patience.
template <typename Condition>
bool Eventually(Condition condition) {
    return testsupport::WaitUntil(condition, 15s);
}

// `table` without `skip`: what the radio itself sees of one poll table.
template <std::size_t N>
std::vector<std::string> Without(const std::string_view (&table)[N], std::string_view skip) {
    std::vector<std::string> kept;
    for (std::string_view command : table) {
        if (command != skip) {
            kept.emplace_back(command);
        }
    }
    return kept;
}

std::vector<std::string> Only(const std::vector<std::string>& sent,
                              const std::vector<std::string>& table) {
    std::vector<std::string> kept;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(kept), [&](const std::string& m) {
        return std::find(table.begin(), table.end(), m) != table.end();
    });
    return kept;
}

std::size_t Count(const std::vector<std::string>& sent, const std::string& command) {
    return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), command));
}

// True when `sent` runs through `table` again and again, in order, from its first command.
bool RepeatsInOrder(const std::vector<std::string>& sent, const std::vector<std::string>& table) {
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != table[i % table.size()]) {
            return false;
        }
    }
    return true;
}

class RadioLinkThroughCapstan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(server.StartListening()) << Log();
        ASSERT_TRUE(link.Connect("127.0.0.1", server.Port())) << Log();
        link.SendConfig(R"({"ports":{"CAT":{"port":")" + radio.PortPath() + R"("}}})");
        ASSERT_TRUE(link.connected);
        // The server identifies the radio once the port is open.
        ASSERT_TRUE(radio.WaitForCommand("ID", 15s)) << Log();
        radio.ClearReceived();
    }

    // What the server printed so far, for failure messages.
    std::string Log() const { return server.Stdout() + server.Stderr(); }

    tools::SimRadio radio;
    testsupport::CapstanProcess server;
    RadioLink link;  // last, so it stops polling before the server and the radio go
};

TEST_F(RadioLinkThroughCapstan, RadioReceivesBothPollTablesInOrder) {
    // "PW" is the server's own verb; "TX" also comes from the server's power monitor.
    const std::vector<std::string> fast = Without(RadioLink::kFastPollCommands, "PW");
    const std::vector<std::string> slow = Without(RadioLink::kSlowPollCommands, "TX");
    link.StartPolling();
    ASSERT_TRUE(Eventually([&] {
        const std::vector<std::string> sent = radio.Received();
        return Count(sent, "FA") >= 3 && Count(sent, "PR0") >= 2;
    })) << Log();
    link.StopPolling();

    const std::vector<std::string> sent = radio.Received();
    EXPECT_TRUE(RepeatsInOrder(Only(sent, fast), fast));
    EXPECT_TRUE(RepeatsInOrder(Only(sent, slow), slow));
    EXPECT_EQ(Count(sent, "PW"), 0u);
    EXPECT_GE(Count(sent, "PC"), 2u);
    EXPECT_GE(Count(sent, "XT"), 2u);
}

TEST_F(RadioLinkThroughCapstan, CacheFollowsTheRadio) {
    link.StartPolling();
    const RadioState& s = link.State();
    EXPECT_TRUE(Eventually([&] { return s.vfoAHz == 14074000; }));

    radio.Set("FA", "007030000");
    radio.Set("FB", "021074000");
    radio.Set("MD0", "3");
    radio.Set("RT", "1");
    radio.Set("VS", "1");
    radio.Set("BP00", "001");
    radio.Set("GT0", "1");
    EXPECT_TRUE(Eventually([&] { return s.vfoAHz == 7030000; }));
    EXPECT_TRUE(Eventually([&] { return s.vfoBHz == 21074000; }));
    EXPECT_TRUE(Eventually([&] { return s.modeMain == '3'; }));
    EXPECT_TRUE(Eventually([&] { return s.rxClarOn == 1 && s.ifRxClarOn == 1; }));
    EXPECT_TRUE(Eventually([&] { return s.vfoAIsMain == 0; }));
    EXPECT_TRUE(Eventually([&] { return s.manualNotchOn == 1; }));
    EXPECT_TRUE(Eventually([&] { return s.agc == 1; }));

    // The power setting reaches the watts through the server: its monitor takes it from the
    // polled "PC" answer and reports it in "PW" while receiving.
    radio.Set("PC", "050");
    EXPECT_TRUE(Eventually([&] { return s.powerSetting == 50; }));
    EXPECT_TRUE(Eventually([&] { return s.outputWatts == 50; }));
    EXPECT_EQ(s.txState, 0);
    EXPECT_EQ(Count(radio.Received(), "PW"), 0u);
}

TEST_F(RadioLinkThroughCapstan, WindowCommandsShareTheLinkWithPolling) {
    link.StartPolling();
    // A set command goes out without waiting; the poll brings the new value back.
    EXPECT_TRUE(link.SendCommand("FA018100000"));
    EXPECT_TRUE(Eventually([&] { return link.State().vfoAHz == 18100000; }));
    EXPECT_EQ(radio.Value("FA"), "018100000");
    // A query between poll exchanges gets its own answer.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(link.Query("ID"), "ID0761");
    }
    EXPECT_TRUE(link.connected);
}

}  // namespace
}  // namespace core
