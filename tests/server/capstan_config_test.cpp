// Port configuration of the real Capstan binary: the CAT port on the simulated radio, the
// keying lines and data ports on pseudo-terminals (modem lines through the shim), the
// "PORTS" reply and radio_server.json.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "capstan_radio_fixture.h"
#include "tests/support/line_settings_probe.h"
#include "tests/support/upper.h"

namespace capstan_test {
namespace {

using testsupport::Upper;

using CapstanCatTest = CapstanRadioTest;

TEST_F(CapstanCatTest, CatPortFromTheDocument) {
    EXPECT_EQ(client.Ask("PORTS"), PortsReply());
    EXPECT_EQ(client.Ask("FA"), "ERRFA");
    OpenCat(R"("baud":38400,"bytesize":"8","parity":"none","stopbits":"1","flow":"DTR")");
    EXPECT_TRUE(server.WaitForStdout("[radio_server] CAT port " + radio.PortPath() +
                                     " opened. Radio ID: ID0761\n"));

    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    EXPECT_EQ(client.Ask("MD0"), "MD02");
    // A set command reaches the radio and gets no reply.
    ASSERT_TRUE(client.Send("FA014250000;"));
    EXPECT_EQ(client.Ask("FA"), "FA014250000");
    EXPECT_EQ(radio.Value("FA"), "014250000");

    EXPECT_EQ(client.Ask("PORTS"), PortsReply(CatPortsTail(38400, "8", "none", "1")));
    EXPECT_EQ(ReadBytes(server.ConfigPath()), SavedFile(radio.PortPath(), 38400, "8", "none", "1"));
    EXPECT_EQ(client.Ask("PW"), "PW0000");
}

TEST_F(CapstanCatTest, RadioThatGivesNoAnswer) {
    OpenCat();
    radio.SetMode(tools::SimRadio::Mode::Silent);
    EXPECT_EQ(client.Ask("FA"), "ERRFA");
    radio.SetMode(tools::SimRadio::Mode::Question);
    EXPECT_EQ(client.Ask("FB"), "ERRFB");
    radio.SetMode(tools::SimRadio::Mode::Normal);
    EXPECT_EQ(client.Ask("FB"), "FB007074000");
}

TEST_F(CapstanCatTest, SettingsAsReportedAndSaved) {
    struct Case {
        std::string members;
        int baud;
        std::string bits;
        std::string parity;
        std::string stopbits;
    };
    // Parity and 7 data bits go with a change of speed: a pseudo-terminal cannot take them,
    // and its open is refused unless the speed changes in the same call.
    const Case cases[] = {
        {R"("baud":"9600")", 38400, "8", "none", "1"},  // baud only as a number
        {R"("baud":9600.9)", 9600, "8", "none", "1"},
        {R"("baud":4800,"bytesize":"7")", 4800, "7", "none", "1"},
        {R"("baud":9600,"bytesize":7,"parity":"E")", 9600, "7", "even", "1"},
        {R"("baud":4800,"parity":"Even")", 4800, "8", "even", "1"},
        {R"("baud":9600,"parity":"o")", 9600, "8", "odd", "1"},
        {R"("baud":4800,"parity":"MARK")", 4800, "8", "mark", "1"},
        {R"("baud":9600,"parity":"s")", 9600, "8", "space", "1"},
        {R"("baud":4800,"parity":"x")", 4800, "8", "none", "1"},
        {R"("stopbits":"1.5")", 38400, "8", "none", "1.5"},
        {R"("stopbits":1.5)", 38400, "8", "none", "1.5"},
        {R"("stopbits":1.45)", 38400, "8", "none", "1.5"},
        {R"("stopbits":1.95)", 38400, "8", "none", "2"},
        {R"("stopbits":"2")", 38400, "8", "none", "2"},
        {R"("stopbits":1.3)", 38400, "8", "none", "1"},
        {R"("baud":"fast","bytesize":{},"parity":7,"stopbits":true,"extra":1)", 38400, "8", "none",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        OpenCat(c.members);
        EXPECT_EQ(client.Ask("PORTS"),
                  PortsReply(CatPortsTail(c.baud, c.bits, c.parity, c.stopbits)));
        EXPECT_EQ(ReadBytes(server.ConfigPath()),
                  SavedFile(radio.PortPath(), c.baud, c.bits, c.parity, c.stopbits));
        EXPECT_EQ(client.Ask("FA"), "FA014074000");
    }
}

TEST_F(CapstanCatTest, PortThatFailsToOpen) {
    OpenCat();
    Configure("{\"ports\":{\"CAT\":" + PortJson(kMissingPort) + "}}");
    EXPECT_TRUE(server.WaitForStderr(std::string("[radio_server] Failed to open CAT port ") +
                                     kMissingPort + "\n"));
    // The attempt closed the old port; the reply and the file still name it, so a restart
    // reopens it.
    EXPECT_EQ(client.Ask("FA"), "ERRFA");
    EXPECT_EQ(client.Ask("PORTS"), PortsReply(CatPortsTail(38400, "8", "none", "1")));
    EXPECT_EQ(ReadBytes(server.ConfigPath()), SavedFile(radio.PortPath(), 38400, "8", "none", "1"));
    OpenCat();
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
}

TEST_F(CapstanCatTest, MissingIdKeepsThePortInUse) {
    radio.SetMode(tools::SimRadio::Mode::Silent);
    Configure("{\"ports\":{\"CAT\":" + PortJson(radio.PortPath()) + "}}");
    EXPECT_TRUE(server.WaitForStdout(
        "[radio_server] WARNING: No ID response \xE2\x80\x94 check COM port and radio power\n"));
    radio.SetMode(tools::SimRadio::Mode::Normal);
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    EXPECT_EQ(client.Ask("PORTS"), PortsReply(CatPortsTail(38400, "8", "none", "1")));
}

TEST_F(CapstanCatTest, UnwritableConfigFileIsReported) {
    // A folder where the file belongs cannot be opened for writing, even by root.
    std::filesystem::create_directory(server.ConfigPath());
    OpenCat();
    EXPECT_TRUE(server.WaitForStderr("[radio_server] Could not save config to " +
                                     server.ConfigPath().string() + "\n"));
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    EXPECT_EQ(client.Ask("PORTS"), PortsReply(CatPortsTail(38400, "8", "none", "1")));
}

// The file used to be rewritten in place on every "CFG" with a CAT port, so a kill during the
// write left it empty or cut and the next start opened no radio. Here the kill comes in the
// middle of the write itself: past a file size limit of a few bytes the kernel ends the
// server with SIGXFSZ. The old file stays whole, and the next start reopens the radio from it.
TEST_F(CapstanCatTest, KillDuringTheSaveLeavesTheOldFileWhole) {
    OpenCat();
    const std::string saved = SavedFile(radio.PortPath(), 38400, "8", "none", "1");
    ASSERT_EQ(ReadBytes(server.ConfigPath()), saved);

    rlimit limit{};
    ASSERT_EQ(prlimit(server.Pid(), RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = 40;  // bytes: a first part of the file goes out, the rest kills
    ASSERT_EQ(prlimit(server.Pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    const rlimit noCore{0, 0};
    ASSERT_EQ(prlimit(server.Pid(), RLIMIT_CORE, &noCore, nullptr), 0);
    ASSERT_TRUE(client.Send(
        "CFG{\"ports\":{\"CAT\":" + PortJson(radio.PortPath(), "\"baud\":9600") + "}};"));
    EXPECT_EQ(server.WaitForExit(), 128 + SIGXFSZ);
    EXPECT_EQ(ReadBytes(server.ConfigPath()), saved);

    ASSERT_TRUE(server.StartListening());
    EXPECT_TRUE(server.WaitForStdout("[radio_server] CAT port " + radio.PortPath() +
                                     " opened. Radio ID: ID0761\n"))
        << server.Stdout() << server.Stderr();
    // Saved again at the start, over what the killed write left beside it.
    EXPECT_EQ(ReadBytes(server.ConfigPath()), saved);
    EXPECT_FALSE(std::filesystem::exists(server.ConfigPath().string() + ".tmp"));
    CapstanClient again;
    ASSERT_TRUE(again.Connect(server.Port()));
    EXPECT_EQ(again.Ask("FA"), "FA014074000");
}

TEST_F(CapstanCatTest, QuitWaitsForAConnectionInAnExchange) {
    OpenCat();
    radio.SetMode(tools::SimRadio::Mode::Silent);
    CapstanClient busy;
    ASSERT_TRUE(busy.Connect(server.Port()));
    radio.ClearReceived();
    ASSERT_TRUE(busy.Send("FB;"));
    ASSERT_TRUE(radio.WaitForCommand("FB", kPatience));
    // The busy connection is still in its exchange with the silent radio when QUIT comes.
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_TRUE(busy.WaitClosed());
    EXPECT_EQ(server.WaitForExit(), 0);
    EXPECT_EQ(server.CountInStdout("[radio_server] Client disconnected."),
              server.CountInStdout("[radio_server] Client connected."));
}

using CapstanPortsTest = CapstanRadioTest;

TEST_F(CapstanPortsTest, NoneKeepsTheCatPortButReplacesTheRest) {
    PtyEnd first;
    PtyEnd second;
    Configure("{\"ports\":{\"CAT\":" + PortJson(radio.PortPath()) +
              ",\"PTT\":" + PortJson(first.Path()) + "}}");
    ASSERT_TRUE(server.WaitForStdout("Radio ID: ID0761"));
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(first.lines->WaitForDtr(true));

    for (const std::string none : {"nOnE", "NONE"}) {
        SCOPED_TRACE(none);
        Configure("{\"ports\":{\"CAT\":" + PortJson(none) + ",\"PTT\":" + PortJson(second.Path()) +
                  "}}");
        // The old line was released and let go before the new one opened.
        EXPECT_EQ(first.lines->Dtr(), false);
        EXPECT_FALSE(PortHeld(first.Path()));
        ASSERT_TRUE(client.Send("PT1;"));
        EXPECT_TRUE(second.lines->WaitForDtr(true));
        ASSERT_TRUE(client.Send("PT0;"));
        EXPECT_TRUE(second.lines->WaitForDtr(false));
        EXPECT_EQ(client.Ask("FA"), "FA014074000");
    }
    EXPECT_EQ(server.CountInStdout("Radio ID: ID0761"), 1);

    // "ports" without any member closes every keying line and data port.
    Configure(R"({"ports":{}})");
    EXPECT_FALSE(PortHeld(second.Path()));
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    EXPECT_FALSE(second.lines->Dtr());
    // A document without "ports" changes no port.
    Configure("{\"ports\":{\"PTT\":" + PortJson(second.Path()) + "}}");
    Configure(R"({"other":1})");
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(second.lines->WaitForDtr(true));
}

TEST_F(CapstanPortsTest, PttAndCwShareOnePort) {
    PtyEnd port;
    // The names match without regard to case: the CW line never opens a port of its own.
    Configure("{\"ports\":{\"PTT\":" + PortJson(port.Path(), R"("flow":"DTR")") +
              ",\"CW\":" + PortJson(Upper(port.Path())) + "}}");
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(port.lines->WaitForDtr(true));
    ASSERT_TRUE(client.Send("CK1;"));
    EXPECT_TRUE(port.lines->WaitForRts(true));
    ASSERT_TRUE(client.Send("CK0;"));
    EXPECT_TRUE(port.lines->WaitForRts(false));
    EXPECT_TRUE(port.lines->Dtr());
    ASSERT_TRUE(client.Send("PT0;CKx;"));
    EXPECT_TRUE(port.lines->WaitForDtr(false));
    EXPECT_TRUE(port.lines->WaitForRts(true));
    EXPECT_FALSE(server.Stdout().find("Failed to open") != std::string::npos);

    // Replacing the lines releases both modem lines of the shared port.
    Configure(R"({"ports":{}})");
    EXPECT_FALSE(port.lines->Rts());
    EXPECT_FALSE(PortHeld(port.Path()));

    // A "flow" of its own picks the CW line's modem line; "rts" for PTT keys RTS.
    Configure("{\"ports\":{\"PTT\":" + PortJson(port.Path(), R"("flow":"rts")") +
              ",\"CW\":" + PortJson(port.Path(), R"("flow":"DTR")") + "}}");
    ASSERT_TRUE(client.Send("CK1;"));
    EXPECT_TRUE(port.lines->WaitForDtr(true));
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(port.lines->WaitForRts(true));
}

TEST_F(CapstanPortsTest, CwOpensItsOwnPortWhenPttFailed) {
    Configure("{\"ports\":{\"PTT\":" + PortJson(kMissingPort) +
              ",\"CW\":" + PortJson(kMissingPort) + "}}");
    EXPECT_TRUE(server.WaitForStdout(std::string("[radio_server] Failed to open PTT port ") +
                                     kMissingPort + "\n"));
    EXPECT_TRUE(server.WaitForStdout(std::string("[radio_server] Failed to open CW port ") +
                                     kMissingPort + "\n"));

    PtyEnd cw;
    Configure("{\"ports\":{\"PTT\":" + PortJson(kMissingPort) + ",\"CW\":" + PortJson(cw.Path()) +
              "}}");
    ASSERT_TRUE(client.Send("CK1;PT1;"));
    EXPECT_TRUE(cw.lines->WaitForDtr(true));  // its own port: DTR by default
    EXPECT_FALSE(cw.lines->Rts());
}

TEST_F(CapstanPortsTest, WinKeyAndFskDefaults) {
    PtyEnd winkey;
    PtyEnd fsk;
    Configure("{\"ports\":{\"WinKey\":" + PortJson(winkey.Path()) +
              ",\"FSK\":" + PortJson(fsk.Path()) + "}}");
    EXPECT_TRUE(PortHeld(winkey.Path()));
    EXPECT_TRUE(PortHeld(fsk.Path()));
    // Read through the master side: a pseudo-terminal forces 8 data bits and no parity, so
    // only the rate and the stop-bit flag show.
    const auto winkeyLine = testsupport::ReadKernelLineSettings(winkey.pty.masterFd());
    ASSERT_TRUE(winkeyLine.ok);
    EXPECT_EQ(winkeyLine.outputBaud, 1200u);
    EXPECT_TRUE(winkeyLine.twoStopBits);
    const auto fskLine = testsupport::ReadKernelLineSettings(fsk.pty.masterFd());
    ASSERT_TRUE(fskLine.ok);
    EXPECT_EQ(fskLine.outputBaud, 45u);
    EXPECT_TRUE(fskLine.twoStopBits);  // one and a half takes the same flag

    Configure("{\"ports\":{\"WinKey\":" + PortJson(winkey.Path(), R"("baud":9600,"stopbits":"1")") +
              "}}");
    EXPECT_FALSE(PortHeld(fsk.Path()));
    const auto changed = testsupport::ReadKernelLineSettings(winkey.pty.masterFd());
    EXPECT_EQ(changed.outputBaud, 9600u);
    EXPECT_FALSE(changed.twoStopBits);
}

TEST_F(CapstanPortsTest, BadInputNeverStopsTheServer) {
    PtyEnd cw;
    PtyEnd winkey;
    const std::string documents[] = {
        R"({"ports":"x"})",
        R"({"ports":5,"ext":{}})",
        R"({"ports":{"CAT":5,"PTT":{"port":5},"CW":"COM1","WinKey":{"port":{}},"FSK":null}})",
        R"({"ports":{"Foo":{"port":"x"},"PTT":{"port":"NONE"}},"unknown":[1,2]})",
        // One port fails; the others still open.
        "{\"ports\":{\"PTT\":" + PortJson(kMissingPort) + ",\"CW\":" + PortJson(cw.Path()) +
            ",\"WinKey\":" + PortJson(winkey.Path()) + ",\"FSK\":" + PortJson(kMissingPort) + "}}",
    };
    for (const std::string& document : documents) {
        Configure(document);
        EXPECT_EQ(client.Ask("PW"), "PW000");
    }
    EXPECT_TRUE(server.WaitForStdout(std::string("[radio_server] Failed to open PTT port ") +
                                     kMissingPort));
    EXPECT_TRUE(server.WaitForStdout(std::string("[radio_server] Failed to open FSK port ") +
                                     kMissingPort));
    ASSERT_TRUE(client.Send("CK1;"));
    EXPECT_TRUE(cw.lines->WaitForDtr(true));
    EXPECT_TRUE(PortHeld(winkey.Path()));
    EXPECT_EQ(server.CountInStdout("[config] Bad CFG JSON"), 1);  // only the array
    OpenCat();
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
}

TEST_F(CapstanPortsTest, KeyingWhileAnotherClientReplacesTheLines) {
    PtyEnd first;
    PtyEnd second;
    const std::string documents[] = {
        "{\"ports\":{\"PTT\":" + PortJson(first.Path()) + ",\"CW\":" + PortJson(first.Path()) +
            "}}",
        "{\"ports\":{\"PTT\":" + PortJson(second.Path()) +
            ",\"CW\":" + PortJson(Upper(second.Path())) + "}}",
        R"({"ports":{}})",
    };
    CapstanClient keyer;
    ASSERT_TRUE(keyer.Connect(server.Port()));
    std::atomic<bool> stop{false};
    std::thread keying([&] {
        while (!stop.load()) {
            keyer.Send("PT1;CK1;PT0;CK0;");
        }
    });
    for (int round = 0; round < 30; ++round) {
        Configure(documents[round % 3]);
    }
    stop = true;
    keying.join();
    EXPECT_EQ(keyer.Ask("PW"), "PW000");
    EXPECT_EQ(client.Ask("PW"), "PW000");
    EXPECT_TRUE(server.Running());
}

// Start-up from radio_server.json beside the executable.
class CapstanStartUpTest : public ::testing::Test {
protected:
    tools::SimRadio radio;
    CapstanProcess server;
    CapstanClient client;
};

TEST_F(CapstanStartUpTest, SavedPortReopenedAndRewrittenNormalised) {
    ASSERT_TRUE(radio.Start());
    WriteBytes(server.ConfigPath(),
               "\n  {\"cat\": {\"port\": \"" + radio.PortPath() +
                   "\", \"baud\": 9600, \"bytesize\": 7, \"parity\": \"e\", "
                   "\"stopbits\": 1.45}, \"ptt\": {\"port\": \"x\"}} trailing");
    ASSERT_TRUE(server.StartListening());
    const std::string out = server.Stdout();
    EXPECT_NE(out.find("[radio_server] Loading saved port config: " + radio.PortPath() +
                       "\n[radio_server] CAT port " + radio.PortPath() +
                       " opened. Radio ID: ID0761\n[radio_server] Listening on TCP port "),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadBytes(server.ConfigPath()),
              SavedFile(radio.PortPath(), 9600, "7", "even", "1.5"));
    ASSERT_TRUE(client.Connect(server.Port()));
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    EXPECT_EQ(client.Ask("PORTS"),
              "PORTS{\"tcp_port\":" + std::to_string(server.Port()) + ",\"com\":\"" +
                  radio.PortPath() +
                  "\",\"baud\":9600,\"bits\":\"7\",\"parity\":\"even\",\"stopbits\":\"1.5\"}");
}

TEST_F(CapstanStartUpTest, LinesForFilesWithoutAPort) {
    const std::string noSaved =
        "[radio_server] No saved config \xE2\x80\x94 waiting for port configuration from "
        "Halyard.\n";
    const std::string unparsable =
        "[radio_server] Could not parse saved config \xE2\x80\x94 waiting for port "
        "configuration from Halyard.\n";
    struct Case {
        std::string file;
        std::string line;
    };
    const Case cases[] = {
        {"", noSaved},
        {R"({"cat":{"port":""}})", noSaved},
        {R"({"cat":{"port":5}})", noSaved},
        {R"({"cat":"COM5"})", noSaved},
        {R"({"ports":{"CAT":{"port":"COM5"}}})", noSaved},
        {"[1]", noSaved},
        {"{cat: {port: COM5}}", unparsable},
        {R"({"cat":{"port":"COM5",)" + std::string(100, '{'), unparsable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CapstanProcess process;
        WriteBytes(process.ConfigPath(), c.file);
        ASSERT_TRUE(process.StartListening());
        EXPECT_EQ(process.Stdout().find(c.line), 0u) << process.Stdout();
        EXPECT_EQ(process.Stdout().find("Loading saved port config"), std::string::npos);
        EXPECT_EQ(ReadBytes(process.ConfigPath()), c.file);  // left as it was
    }
}

TEST_F(CapstanStartUpTest, SavedPortThatFailsToOpen) {
    WriteBytes(server.ConfigPath(), std::string(R"({"cat":{"port":")") + kMissingPort + R"("}})");
    ASSERT_TRUE(server.StartListening());
    EXPECT_TRUE(server.WaitForStdout(std::string("[radio_server] Loading saved port config: ") +
                                     kMissingPort + "\n"));
    EXPECT_TRUE(server.WaitForStderr(std::string("[radio_server] Failed to open CAT port ") +
                                     kMissingPort + "\n"));
    ASSERT_TRUE(client.Connect(server.Port()));
    EXPECT_EQ(client.Ask("FA"), "ERRFA");
    EXPECT_EQ(client.Ask("PW"), "PW000");
}

}  // namespace
}  // namespace capstan_test
