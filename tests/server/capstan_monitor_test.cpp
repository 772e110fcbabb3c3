// The transmit power monitor of the real Capstan binary, driven through the simulated radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "capstan_radio_fixture.h"
#include "tests/support/wait_until.h"

namespace capstan_test {
namespace {

class CapstanMonitorTest : public CapstanRadioTest {
protected:
    void SetUp() override {
        CapstanRadioTest::SetUp();
        OpenCat();
    }

    int Count(const std::string& command) const {
        const auto received = radio.Received();
        return static_cast<int>(std::count(received.begin(), received.end(), command));
    }

    bool WaitForCount(const std::string& command, int count) const {
        return testsupport::WaitUntil([&] { return Count(command) >= count; }, kPatience);
    }
};

TEST_F(CapstanMonitorTest, ReceivingReportsThePowerSetting) {
    EXPECT_EQ(client.Ask("PW"), "PW0000");  // no "PC" answer seen yet
    radio.Set("PC", "050");
    EXPECT_EQ(client.Ask("PC"), "PC050");
    EXPECT_EQ(WaitForPower("PW0050"), "PW0050");
    // The setting follows every "PC" answer that passes through.
    radio.Set("PC", "005");
    EXPECT_EQ(client.Ask("PC"), "PC005");
    EXPECT_EQ(WaitForPower("PW0005"), "PW0005");
    // A "PC" set command has no answer and changes nothing here.
    ASSERT_TRUE(client.Send("PC100;"));
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    EXPECT_TRUE(WaitForCount("TX", Count("TX") + 2));
    EXPECT_EQ(client.Ask("PW"), "PW0005");
}

TEST_F(CapstanMonitorTest, TransmittingReadsTheMeter) {
    radio.Set("PC", "050");
    ASSERT_EQ(client.Ask("PC"), "PC050");
    radio.Set("RM5", "128");
    radio.ClearReceived();
    radio.Set("TX", "2");
    EXPECT_TRUE(radio.WaitForCommand("RM5", kPatience));
    EXPECT_EQ(WaitForPower("PW2039"), "PW2039");
    // The mean moves over to the new readings as they fill the window.
    radio.Set("RM5", "200");
    EXPECT_EQ(WaitForPower("PW2088"), "PW2088");
    // Back to receive: the power setting at once.
    radio.Set("TX", "0");
    EXPECT_EQ(WaitForPower("PW0050"), "PW0050");
}

TEST_F(CapstanMonitorTest, OnlyTransmitStateTwoStartsABurst) {
    for (const std::string state : {"0", "1"}) {
        SCOPED_TRACE(state);
        radio.Set("TX", state);
        radio.ClearReceived();
        EXPECT_TRUE(WaitForCount("TX", 3));
        EXPECT_EQ(Count("RM5"), 0);
        EXPECT_EQ(client.Ask("PW"), "PW0000");
    }
}

TEST_F(CapstanMonitorTest, UnreadableMeterAnswersAreSkipped) {
    radio.Set("PC", "050");
    ASSERT_EQ(client.Ask("PC"), "PC050");
    ASSERT_EQ(WaitForPower("PW0050"), "PW0050");
    radio.Set("RM5", "ab");  // answers RM5ab000: letters where the digits belong
    radio.ClearReceived();
    radio.Set("TX", "2");
    // A whole burst and the check after it: nothing read, the watts stay as they were.
    EXPECT_TRUE(WaitForCount("RM5", 12));
    EXPECT_EQ(client.Ask("PW"), "PW2050");
    // The first good readings make up the window alone.
    radio.Set("RM5", "200");
    EXPECT_EQ(WaitForPower("PW2088"), "PW2088");
}

TEST_F(CapstanMonitorTest, QuitStopsTheMonitorAndEnds) {
    radio.Set("TX", "2");
    EXPECT_TRUE(radio.WaitForCommand("RM5", kPatience));
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_EQ(server.WaitForExit(), 0);
    // Nothing reaches the radio once the server has gone.
    radio.ClearReceived();
    EXPECT_FALSE(radio.WaitForCount(1, 700ms));
}

}  // namespace
}  // namespace capstan_test
