// PTT and CW relays in process: the program's DSR (set through the modem-line shim) keys the
// server's lines, which the test reads back.
#include <gtest/gtest.h>

#include <string>

#include "relay_rig.h"
#include "tests/support/upper.h"

namespace relay_test {
namespace {

// Opens the server's PTT and CW lines before each test, each on its own pseudo-terminal. Both use
// the default "DTR" line, so keying shows as kDtr there.
class KeyingRelayTest : public RelayTest {
protected:
    void SetUp() override {
        RelayTest::SetUp();
        OpenServerLine(server.ptt, serverPtt);
        OpenServerLine(server.cw, serverCw);
    }

    static std::string PttGroup(const std::string& number, const PtyEnd& port) {
        // Makes a PTT-only group such as "1":{"ptt":<port object>}.
        return "\"" + number + "\":{\"ptt\":" + PortJson(port.Path()) + "}";
    }

    // Group -1 (active from the start) with these PTT and CW port objects.
    static std::string PttAndCwGroup(const std::string& ptt, const std::string& cw) {
        return "{\"-1\":{\"ptt\":" + ptt + ",\"cw\":" + cw + "}}";
    }

    PtyEnd serverPtt;
    PtyEnd serverCw;
};

TEST_F(KeyingRelayTest, ActiveProgramKeysAndReleases) {
    PtyEnd ptt;
    PtyEnd cw;
    // The program's DSR on each port keys the matching server line.
    StartRelays(PttAndCwGroup(PortJson(ptt.Path()), PortJson(cw.Path())));
    ptt.lines->SetDsr(true);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
    cw.lines->SetDsr(true);
    EXPECT_TRUE(serverCw.WaitOutputs(kDtr));
    ptt.lines->SetDsr(false);
    EXPECT_TRUE(serverPtt.WaitOutputs(0));
    // Releasing PTT must not touch the CW line.
    EXPECT_EQ(serverCw.Outputs(), kDtr) << "each relay keys its own line";
    cw.lines->SetDsr(false);
    EXPECT_TRUE(serverCw.WaitOutputs(0));
}

TEST_F(KeyingRelayTest, LineFollowsTheActiveGroup) {
    PtyEnd one;
    PtyEnd two;
    StartRelays("{" + PttGroup("1", one) + "," + PttGroup("2", two) + "}");
    one.lines->SetDsr(true);
    // Neither group 1 nor 2 is active, so DSR does not key the line.
    EXPECT_EQ(serverPtt.Outputs(), 0) << "no group of these is active";

    SetActive(1);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
    // The keyed group stops being active: its relay lets go on its next turn.
    SetActive(2);
    // Group 2's DSR is still down, so the line drops.
    EXPECT_TRUE(serverPtt.WaitOutputs(0));
    two.lines->SetDsr(true);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
    two.lines->SetDsr(false);
    EXPECT_TRUE(serverPtt.WaitOutputs(0));
    // Back to group 1, whose program still holds DSR up.
    SetActive(1);
    // Group 1's DSR was never lowered, so reactivating it keys the line again.
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
}

TEST_F(KeyingRelayTest, StoppingTheRelaysReleasesKeyedLines) {
    PtyEnd ptt;
    PtyEnd cw;
    StartRelays(PttAndCwGroup(PortJson(ptt.Path()), PortJson(cw.Path())));
    ptt.lines->SetDsr(true);
    cw.lines->SetDsr(true);
    ASSERT_TRUE(serverPtt.WaitOutputs(kDtr));
    ASSERT_TRUE(serverCw.WaitOutputs(kDtr));
    // Stop must drop both keyed lines and close both program ports, even though both DSRs are
    // still up.
    StopRelays();
    EXPECT_EQ(serverPtt.Outputs(), 0);
    EXPECT_EQ(serverCw.Outputs(), 0);
    EXPECT_FALSE(ptt.Held());
    EXPECT_FALSE(cw.Held());
}

TEST_F(KeyingRelayTest, CwOnThePttPortSharesItsHandle) {
    PtyEnd program;
    StartRelays(
        PttAndCwGroup(PortJson(program.Path()), PortJson(program.Path(), "\"flow\":\"RTS\"")));
    const capstan::RelayGroupPorts& ports = server.relays->groups.at(-1);
    ASSERT_TRUE(ports.ptt && ports.cw);
    // The CW relay does not own a handle of its own; it borrows the PTT port object's handle, and
    // each still runs its own thread.
    EXPECT_FALSE(ports.cw->ownsHandle);
    EXPECT_EQ(ports.cw->shareFrom, ports.ptt);
    EXPECT_EQ(server.relays->threads.size(), 2u);

    program.lines->SetDsr(true);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
    // One DSR on the shared port keys both server lines.
    EXPECT_TRUE(serverCw.WaitOutputs(kDtr));
    program.lines->SetDsr(false);
    EXPECT_TRUE(serverPtt.WaitOutputs(0));
    EXPECT_TRUE(serverCw.WaitOutputs(0));

    StopRelays();
    // After Stop the shared port is closed too.
    EXPECT_FALSE(program.Held());
}

TEST_F(KeyingRelayTest, CwPortNameMustMatchExactlyToShare) {
    PtyEnd program;
    const std::string otherCase = testsupport::Upper(program.Path());
    // Sharing needs the exact same name: an upper-cased copy of the path is treated as another
    // port.
    StartRelays(PttAndCwGroup(PortJson(program.Path()), PortJson(otherCase)));
    // The CW line tried the other spelling itself, which names no device here.
    const capstan::RelayGroupPorts& ports = server.relays->groups.at(-1);
    EXPECT_TRUE(ports.ptt);
    // The CW port failed to open, so the group keeps only PTT and runs one relay thread.
    EXPECT_FALSE(ports.cw);
    EXPECT_EQ(server.relays->threads.size(), 1u);
    program.lines->SetDsr(true);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
    EXPECT_EQ(serverCw.Outputs(), 0);
}

TEST_F(KeyingRelayTest, MissingServerLineIsSkipped) {
    // The PTT slot is emptied and the old line is closed, so the PTT relay has no server line to
    // key.
    server.ptt.Exchange(nullptr)->Close();
    PtyEnd ptt;
    PtyEnd cw;
    StartRelays(PttAndCwGroup(PortJson(ptt.Path()), PortJson(cw.Path())));
    ptt.lines->SetDsr(true);
    cw.lines->SetDsr(true);
    // The CW relay still keys its line without a PTT line, and Stop still releases it.
    EXPECT_TRUE(serverCw.WaitOutputs(kDtr)) << "the CW relay goes on without a PTT line";
    StopRelays();
    EXPECT_EQ(serverCw.Outputs(), 0);
}

}  // namespace
}  // namespace relay_test
