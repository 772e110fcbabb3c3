// App-group relays of the real Capstan binary: groups from "CFG" documents, the relays' log
// lines, "AG" and their end with the next document and at shutdown. The programs' ports are
// pseudo-terminals the test plays on; modem lines go through the shim.
#include <gtest/gtest.h>

#include <string>

#include "capstan_radio_fixture.h"

namespace capstan_test {
namespace {

using testsupport::kDtr;

constexpr const char* kNoPorts = "[relay] No external app ports configured\n";

class CapstanRelayTest : public CapstanRadioTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::ModemShimActive()) << "run under the modem-line shim";
        CapstanRadioTest::SetUp();
    }

    // The server's PTT line on its pseudo-terminal, plus the given ext_groups object.
    std::string WithPtt(const std::string& extGroups) const {
        return R"({"ports":{"PTT":)" + PortJson(serverPtt.Path()) + R"(},"ext_groups":)" +
               extGroups + "}";
    }

    // Waits for the server's "AG" line naming `name` and `group`.
    void Activate(int group, const std::string& name) {
        ASSERT_EQ(client.Ask("AG" + std::to_string(group)), "AG_OK");
        EXPECT_TRUE(server.WaitForStdout("[relay] Active app set to '" + name + "' (group " +
                                         std::to_string(group) + ")\n"))
            << server.Stdout();
    }

    PtyEnd serverPtt;
};

TEST_F(CapstanRelayTest, GroupsOfTheDocumentStartTheirRelays) {
    OpenCat();
    PtyEnd cat;
    PtyEnd ptt;
    PtyEnd digital;
    Configure(WithPtt(R"({"-1":{"cat":)" + PortJson(cat.Path()) + R"(,"ptt":)" +
                      PortJson(ptt.Path()) + R"(},"2":{"name":"Digital","cat":)" +
                      PortJson(kMissingPort) + R"(,"ptt":)" + PortJson(digital.Path()) +
                      R"(,"winkey":)" + PortJson(digital.Path()) + "}}"));
    ASSERT_TRUE(server.WaitForStdout("[relay] PTT relay started for group 2\n")) << server.Stdout();
    const std::string out = server.Stdout();
    EXPECT_NE(out.find("[relay] CAT relay started for group -1 on " + cat.Path() + "\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[relay] PTT relay started for group -1\n"), std::string::npos);
    EXPECT_NE(out.find("[relay] Failed to open CAT port for group 2\n"), std::string::npos);
    EXPECT_NE(out.find("[relay] PTT relay started for group 2\n"), std::string::npos);
    EXPECT_EQ(out.find("WinKey relay"), std::string::npos) << "the server has no WinKey port";
    EXPECT_EQ(out.find(kNoPorts), std::string::npos);

    // Group -1 is active from the start: its program sets the radio and keys PTT.
    cat.Send("FA014250000;FA;");
    EXPECT_EQ(cat.ReadFrame(), "FA014250000;");
    ptt.lines->SetDsr(true);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));

    Activate(2, "Digital");
    EXPECT_TRUE(serverPtt.WaitOutputs(0)) << "group -1 let go of PTT";
    cat.Send("FA007000000;FA;");
    EXPECT_EQ(cat.ReadFrame(), "FA014250000;") << "an inactive group's set command is dropped";
    digital.lines->SetDsr(true);
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr));
}

TEST_F(CapstanRelayTest, DocumentWithoutGroupsStopsTheRelays) {
    OpenCat();
    PtyEnd cat;
    PtyEnd ptt;
    Configure(WithPtt(R"({"4":{"name":"Contest","cat":)" + PortJson(cat.Path()) + R"(,"ptt":)" +
                      PortJson(ptt.Path()) + "}}"));
    Activate(4, "Contest");
    ptt.lines->SetDsr(true);
    ASSERT_TRUE(serverPtt.WaitOutputs(kDtr));
    ASSERT_TRUE(cat.Held());

    // No "ports" either: the server's PTT line stays, the relay keying it is stopped and
    // releases it before the document is answered.
    Configure("{}");
    EXPECT_EQ(serverPtt.Outputs(), 0);
    EXPECT_FALSE(cat.Held());
    EXPECT_FALSE(ptt.Held());
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(serverPtt.WaitOutputs(kDtr)) << "the server's own PTT line is still there";
    ASSERT_TRUE(client.Send("PT0;"));
    EXPECT_TRUE(serverPtt.WaitOutputs(0));

    // The group names stay, and so does the active group.
    Activate(4, "Contest");
    EXPECT_EQ(server.CountInStdout(kNoPorts), 0);
}

TEST_F(CapstanRelayTest, EveryDocumentThatParsesStopsTheRelays) {
    OpenCat();
    PtyEnd cat;
    const std::string withGroup = R"({"ext_groups":{"-1":{"cat":)" + PortJson(cat.Path()) + "}}}";
    for (const std::string document : {"{}", "xyz", R"({"ports":{}})", R"("ext_groups")"}) {
        SCOPED_TRACE(document);
        Configure(withGroup);
        ASSERT_TRUE(cat.Held());
        Configure(document);
        EXPECT_FALSE(cat.Held());
    }
    // A document that does not parse changes nothing: the relay goes on.
    Configure(withGroup);
    Configure("{x");
    EXPECT_TRUE(server.WaitForStdout("[config] Bad CFG JSON\n"));
    cat.Send("FA;");
    EXPECT_EQ(cat.ReadFrame(), "FA014074000;");
}

TEST_F(CapstanRelayTest, ActiveGroupOutlivesADocument) {
    OpenCat();
    PtyEnd cat;
    const std::string groups = R"({"3":{"cat":)" + PortJson(cat.Path()) + "}}";
    Configure(R"({"ext_groups":)" + groups + "}");
    Activate(3, "Group 3");
    Configure(R"({"ext_groups":)" + groups + "}");
    EXPECT_TRUE(server.WaitForStdout("[relay] CAT relay started for group 3 on ", 2));
    cat.Send("FA010100000;FA;");
    EXPECT_EQ(cat.ReadFrame(), "FA010100000;");
}

TEST_F(CapstanRelayTest, WhenNoRelayIsConfigured) {
    PtyEnd keyerProgram;
    // A WinKey port alone while the server has none: the group counts, it just has no relay.
    Configure(R"({"ext_groups":{"1":{"winkey":)" + PortJson(keyerProgram.Path()) + "}}}");
    EXPECT_FALSE(keyerProgram.Held());
    Configure(R"({"ext_groups":{"1":{"cat":{"port":"NONE"},"ptt":{"port":""}},"2":{}}})");
    ASSERT_TRUE(server.WaitForStdout(kNoPorts));
    Configure(R"({"ext_groups":"none"})");
    ASSERT_TRUE(server.WaitForStdout(kNoPorts, 2));
    // Output is in order: the winkey-only document, answered first, wrote no such line.
    EXPECT_EQ(server.CountInStdout(kNoPorts), 2);
    EXPECT_EQ(server.CountInStdout("relay started"), 0);
}

TEST_F(CapstanRelayTest, BadGroupNumberEndsTheDocument) {
    OpenCat();
    PtyEnd cat;
    Configure(R"({"ext_groups":{"3":{"name":"Old","cat":)" + PortJson(cat.Path()) + "}}}");
    ASSERT_TRUE(cat.Held());
    PtyEnd later;
    Configure(R"({"ext_groups":{"1":{"name":"First"},"x1":{"name":"Bad"},"y":{"cat":)" +
              PortJson(later.Path()) + "}}}");
    EXPECT_TRUE(server.WaitForStdout("[config] Bad CFG JSON\n"));
    EXPECT_FALSE(cat.Held()) << "the old relays were stopped";
    EXPECT_FALSE(later.Held()) << "none was started";
    Activate(1, "First");
    Activate(3, "Group 3");
}

TEST_F(CapstanRelayTest, QuitStopsTheRelaysFirst) {
    OpenCat();
    PtyEnd cat;
    PtyEnd ptt;
    Configure(WithPtt(R"({"-1":{"cat":)" + PortJson(cat.Path()) + R"(,"ptt":)" +
                      PortJson(ptt.Path()) + "}}"));
    ptt.lines->SetDsr(true);
    ASSERT_TRUE(serverPtt.WaitOutputs(kDtr));
    // A program in the middle of a command does not hold the shutdown up.
    cat.Send("FA0142");
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_EQ(server.WaitForExit(), 0);
    EXPECT_EQ(serverPtt.Outputs(), 0);
    EXPECT_FALSE(cat.Held());
    EXPECT_FALSE(ptt.Held());
}

}  // namespace
}  // namespace capstan_test
