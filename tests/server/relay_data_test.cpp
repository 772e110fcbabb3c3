// WinKey and FSK relays in process: bytes between the programs' ports and the server's keyer
// and FSK ports, and the FSK keying lines.
#include <gtest/gtest.h>

#include <string>

#include "relay_rig.h"

namespace relay_test {
namespace {

// Builds one group member such as "2":{"winkey":<port object>}. Extra fields such as a flow
// setting go into the port object.
std::string Group(const std::string& number, const std::string& kind, const PtyEnd& port,
                  const std::string& extra = "") {
    return "\"" + number + "\":{\"" + kind + "\":" + PortJson(port.Path(), extra) + "}";
}

using WinKeyRelayTest = RelayTest;

TEST_F(WinKeyRelayTest, ActiveGroupTalksToTheKeyer) {
    PtyEnd keyer;
    // The server's keyer port must be open before the relays start, or no WinKey relay is made.
    OpenServerPort(server.winkey, keyer);
    PtyEnd program;
    StartRelays("{" + Group("-1", "winkey", program) + "}");
    // One WinKey group on an open keyer port yields two relay threads.
    EXPECT_EQ(server.relays->threads.size(), 2u);

    // The explicit length keeps the leading NUL byte, which a plain C-string constructor would
    // treat as the end of an empty string.
    const std::string command("\x00\x02\x1f", 3);
    program.Send(command);
    EXPECT_EQ(keyer.ReadBytes(3), command);
    const std::string status("\xc0\xc4", 2);
    keyer.Send(status);
    EXPECT_EQ(program.ReadBytes(2), status);
}

TEST_F(WinKeyRelayTest, InactiveGroupsNeitherSendNorTakeKeyerBytes) {
    PtyEnd keyer;
    OpenServerPort(server.winkey, keyer);
    PtyEnd one;
    PtyEnd two;
    PtyEnd three;
    // Three WinKey groups share one keyer port, and only group 2 is made active.
    StartRelays("{" + Group("1", "winkey", one) + "," + Group("2", "winkey", two) + "," +
                Group("3", "winkey", three) + "}");
    SetActive(2);

    // Every byte of the keyer reaches the active group's program, none is taken by another.
    const std::string echo = "CQ CQ DE TEST TEST K";
    for (char c : echo) {
        // Sending one byte at a time gives another group's relay a chance to take a byte, if it
        // wrongly read from the keyer.
        keyer.Send(std::string(1, c));
    }
    EXPECT_EQ(two.ReadBytes(echo.size()), echo);
    EXPECT_FALSE(one.HasInput());
    EXPECT_FALSE(three.HasInput());

    // An inactive group's bytes are read and dropped.
    one.Send("x");
    // Waiting until "x" is read shows that it was taken and dropped, not left pending. The keyer
    // must then see only "y".
    ASSERT_TRUE(one.WaitAllRead());
    two.Send("y");
    EXPECT_EQ(keyer.ReadBytes(1), "y");
    EXPECT_FALSE(keyer.HasInput());
}

TEST_F(WinKeyRelayTest, NoRelayWithoutAnOpenKeyerPort) {
    PtyEnd program;
    StartRelays("{" + Group("-1", "winkey", program) + "}");
    // Without a keyer port the group gets no relay and no WinKey port, and the program's port
    // stays closed.
    EXPECT_EQ(server.relays->threads.size(), 0u) << "the server has no WinKey port";
    EXPECT_FALSE(server.relays->groups.at(-1).winkey);
    EXPECT_FALSE(program.Held());
    StopRelays();

    // The keyer slot now holds a port object that was never opened, which counts the same as none.
    server.winkey.Exchange(capstan::MakeSerialPort());  // there, but not open
    StartRelays("{" + Group("-1", "winkey", program) + "}");
    EXPECT_EQ(server.relays->threads.size(), 0u) << "the server's WinKey port is closed";
}

using FskRelayTest = RelayTest;

TEST_F(FskRelayTest, FlowChoosesTheLinesThatFollowDsr) {
    struct Case {
        std::string flow;
        int keyed;
    };
    // Flow names match regardless of case. The empty case leaves flow out and keys DTR; NONE and
    // an unknown name key no line.
    const Case cases[] = {
        {"", kDtr},  // the default flow is DTR
        {"\"flow\":\"DTR\"", kDtr},
        {"\"flow\":\"rts\"", kRts},
        {"\"flow\":\"DTR/RTS\"", kDtr | kRts},
        {"\"flow\":\"dtr/rts\"", kDtr | kRts},
        {"\"flow\":\"NONE\"", 0},
        {"\"flow\":\"DAKY\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        PtyEnd fsk;
        // Each case opens a fresh FSK port and relays, and clears both at the end, so no state
        // carries into the next case.
        OpenServerPort(server.fsk, fsk);
        PtyEnd program;
        StartRelays("{" + Group("-1", "fsk", program, c.flow) + "}");

        program.lines->SetDsr(true);
        // A byte read in a later turn than the first proves the DSR has been looked at since.
        program.Send("R");
        EXPECT_EQ(fsk.ReadBytes(1), "R");
        program.Send("Y");
        EXPECT_EQ(fsk.ReadBytes(1), "Y");
        // Only the lines this flow selects follow the program's raised DSR.
        EXPECT_EQ(fsk.Outputs(), c.keyed);

        program.lines->SetDsr(false);
        // Dropping DSR must release every output line.
        EXPECT_TRUE(fsk.WaitOutputs(0));
        StopRelays();
        // Emptying the slot ensures the next case's OpenServerPort installs a new port.
        server.fsk.Exchange(nullptr);
    }
}

TEST_F(FskRelayTest, OnlyTheActiveGroupReachesTheFskPort) {
    PtyEnd fsk;
    OpenServerPort(server.fsk, fsk);
    PtyEnd program;
    // Group 4 is inactive until SetActive, even with DSR up and four bytes waiting.
    StartRelays("{" + Group("4", "fsk", program, "\"flow\":\"DTR/RTS\"") + "}");
    program.lines->SetDsr(true);
    program.Send("RYRY");
    // All four bytes remain unread in the program's port, so the inactive relay does not consume
    // them.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return program.Unread() == 4; }))
        << "an inactive relay leaves the program's bytes alone";
    EXPECT_EQ(fsk.Outputs(), 0);

    SetActive(4);
    // Once the group is active, the waiting bytes are forwarded and the lines follow the DSR that
    // was already raised.
    EXPECT_EQ(fsk.ReadBytes(4), "RYRY");
    EXPECT_TRUE(fsk.WaitOutputs(kDtr | kRts));
}

TEST_F(FskRelayTest, NoRelayWithoutAnOpenFskPort) {
    PtyEnd program;
    StartRelays("{" + Group("-1", "fsk", program) + "}");
    // Without a server FSK port the group starts no thread and leaves the program's port closed.
    EXPECT_EQ(server.relays->threads.size(), 0u);
    EXPECT_FALSE(program.Held());
}

}  // namespace
}  // namespace relay_test
