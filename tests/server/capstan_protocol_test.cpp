// The client protocol of the real Capstan binary over TCP, with no CAT port open.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/capstan_process.h"

namespace capstan_test {
namespace {

class CapstanProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.StartListening());
        ASSERT_TRUE(client.Connect(server.Port()));
    }

    // The frame that answers `message`, read by sending the query "ID" after it: with no CAT
    // port "ID" always gets "ERRID", so a message without an answer shows as "ERRID" first.
    std::string ReplyTo(const std::string& message) {
        if (!client.Send(message + ";ID;")) {
            return "<send failed>";
        }
        const auto first = client.ReadFrame();
        if (!first) {
            return "<no frame>";
        }
        if (*first == "ERRID") {
            return "";
        }
        const auto second = client.ReadFrame();
        return second == "ERRID" ? *first : "<unexpected " + second.value_or("nothing") + ">";
    }

    CapstanProcess server;
    CapstanClient client;
};

TEST_F(CapstanProtocolTest, VerbsTakenInTheirOrder) {
    const std::string ports = "PORTS{\"tcp_port\":" + std::to_string(server.Port()) + "}";
    struct Case {
        std::string message;
        std::string reply;  // empty: no reply at all
    };
    const Case cases[] = {
        {"PORTS", ports},
        {"PORTSX", ""},  // forwarded to the radio as a set command
        {"ports", ""},
        {"CFG", ""},  // too short for a document: a CAT command
        {"CFG{}", "CFG_OK"},
        {"CFGxyz", "CFG_OK"},
        {"CFG{x", "CFG_OK"},
        {"CFG{\"ports\":{}}", "CFG_OK"},
        {"PW", "PW000"},
        {"PW0", ""},
        {"AG", "AG_OK"},
        {"AG0", "AG_OK"},  // the radio's AG0 query never reaches the radio
        {"AG7", "AG_OK"},
        {"AGx", "AG_OK"},
        {"PT", ""},
        {"PT1", ""},
        {"PT0", ""},
        {"CK", ""},
        {"CK1", ""},
        {"QUITX", ""},
        {"quit", ""},
        // CAT commands with the CAT port closed: queries fail, set commands vanish.
        {"FA", "ERRFA"},
        {"EX030201", "ERREX030201"},
        {"RM5", "ERRRM5"},
        {"FA014074000", ""},
        {"fa", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyTo(c.message), c.reply) << c.message;
    }
    EXPECT_TRUE(server.Running());
}

TEST_F(CapstanProtocolTest, Framing) {
    ASSERT_TRUE(client.Send("FA;FB;"));
    EXPECT_EQ(client.ReadFrame(), "ERRFA");
    EXPECT_EQ(client.ReadFrame(), "ERRFB");

    ASSERT_TRUE(client.Send("F"));
    ASSERT_TRUE(client.Send("A"));
    ASSERT_TRUE(client.Send(";P"));
    ASSERT_TRUE(client.Send("W;"));
    EXPECT_EQ(client.ReadFrame(), "ERRFA");
    EXPECT_EQ(client.ReadFrame(), "PW000");

    // Empty messages produce nothing.
    ASSERT_TRUE(client.Send(";;;"));
    ASSERT_TRUE(client.Send(";"));
    EXPECT_EQ(client.Ask("PW"), "PW000");
}

TEST_F(CapstanProtocolTest, ActiveGroupLines) {
    EXPECT_EQ(client.Ask("AG"), "AG_OK");
    EXPECT_EQ(client.Ask("AGx"), "AG_OK");
    EXPECT_EQ(client.Ask("AG7"), "AG_OK");
    EXPECT_EQ(client.Ask("AG 12abc"), "AG_OK");
    EXPECT_EQ(client.Ask("AG99999999999"), "AG_OK");
    EXPECT_TRUE(server.WaitForStdout("[relay] Active app set to 'Default' (group -1)", 3));
    EXPECT_TRUE(server.WaitForStdout("[relay] Active app set to 'Group 7' (group 7)"));
    EXPECT_TRUE(server.WaitForStdout("[relay] Active app set to 'Group 12' (group 12)"));
}

TEST_F(CapstanProtocolTest, BadDocumentsAreReportedAndAnswered) {
    EXPECT_EQ(client.Ask("CFG{x"), "CFG_OK");
    EXPECT_TRUE(server.WaitForStdout("[config] Bad CFG JSON"));
    EXPECT_EQ(client.Ask("CFG{\"ports\":{,}}"), "CFG_OK");
    EXPECT_TRUE(server.WaitForStdout("[config] Bad CFG JSON", 2));
    // Nesting past the reader's limit is a bad document too, not a crash.
    EXPECT_EQ(client.Ask("CFG" + std::string(5000, '{')), "CFG_OK");
    EXPECT_TRUE(server.WaitForStdout("[config] Bad CFG JSON", 3));
    // Documents that parse are not reported.
    EXPECT_EQ(client.Ask("CFGxyz"), "CFG_OK");
    EXPECT_EQ(client.Ask("CFG {\"ports\":{\"CAT\":{\"port\":\"NONE\"}}} trailing"), "CFG_OK");
    EXPECT_EQ(server.CountInStdout("[config] Bad CFG JSON"), 3);
    EXPECT_EQ(client.Ask("PW"), "PW000");
}

TEST_F(CapstanProtocolTest, QuitEndsTheServer) {
    ASSERT_TRUE(client.Send("QUIT;FA;"));
    EXPECT_EQ(client.ReadFrame(), "QUIT_OK");
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_EQ(client.ReadFrame(0ms), std::nullopt);  // FA was never handled
    EXPECT_EQ(server.WaitForExit(), 0);
    const std::string out = server.Stdout();
    EXPECT_NE(out.find("[radio_server] Shutting down."), std::string::npos);
}

TEST_F(CapstanProtocolTest, TwoClientsAtOnceAndQuitEndsBoth) {
    CapstanClient second;
    ASSERT_TRUE(second.Connect(server.Port()));
    // Interleaved: each connection gets its own answers, in order.
    ASSERT_TRUE(client.Send("FA;"));
    ASSERT_TRUE(second.Send("PW;FB;"));
    ASSERT_TRUE(client.Send("PORTS;"));
    EXPECT_EQ(second.ReadFrame(), "PW000");
    EXPECT_EQ(second.ReadFrame(), "ERRFB");
    EXPECT_EQ(client.ReadFrame(), "ERRFA");
    EXPECT_EQ(client.ReadFrame(), "PORTS{\"tcp_port\":" + std::to_string(server.Port()) + "}");
    // One client leaving does not disturb the other.
    second.Close();
    EXPECT_TRUE(server.WaitForStdout("[radio_server] Client disconnected.", 2));
    EXPECT_EQ(client.Ask("PW"), "PW000");

    CapstanClient idle;
    ASSERT_TRUE(idle.Connect(server.Port()));
    ASSERT_TRUE(server.WaitForStdout("[radio_server] Client connected.", 4));
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    // The idle client is hung up on as the server ends.
    EXPECT_TRUE(idle.WaitClosed());
    EXPECT_EQ(server.WaitForExit(), 0);
}

TEST_F(CapstanProtocolTest, OversizePendingBytesEndOnlyThatConnection) {
    CapstanClient flooder;
    ASSERT_TRUE(flooder.Connect(server.Port()));
    // Exactly the limit is still one message (a set command for the radio, no reply).
    ASSERT_TRUE(flooder.Send(std::string(64 * 1024, 'x')));
    ASSERT_TRUE(flooder.Send(";PW;"));
    EXPECT_EQ(flooder.ReadFrame(), "PW000");
    // One byte past it ends the connection.
    ASSERT_TRUE(flooder.Send(std::string(64 * 1024 + 1, 'y')));
    EXPECT_TRUE(flooder.WaitClosed());
    EXPECT_TRUE(server.WaitForStdout("without a ';'; closing the connection."));
    EXPECT_EQ(client.Ask("PW"), "PW000");
    EXPECT_TRUE(server.Running());
}

// "--port" as the program reads it. Each case names the free port P somewhere so the server
// can be reached. A number outside 1 to 65535 is ignored, with one line on standard error.
TEST(CapstanCommandLine, PortArgument) {
    struct Case {
        std::vector<std::string> args;  // "P" is replaced by the free port, "P+65536" by it
                                        // plus 65536
        std::string refused;            // the value named on standard error, if any
    };
    const Case cases[] = {
        {{"--port", "P"}, ""},
        {{"--port", "P", "--port", "abc"}, ""},
        {{"--port", "P", "--port", "99999999999"}, ""},
        {{"--port", "P", "--port"}, ""},
        {{"--port", "--port", "P"}, ""},
        {{"--port", "1", "--port", "P"}, ""},
        {{"--port", "Px"}, ""},
        {{"--port", " P"}, ""},
        // The socket would take the low 16 bits and listen on P while the line said P+65536.
        {{"--port", "P", "--port", "P+65536"}, "P+65536"},
        {{"--port", "P", "--port", "0"}, "0"},
    };
    std::random_device random;
    std::uniform_int_distribution<int> ports(20000, 32000);
    for (const Case& c : cases) {
        bool done = false;
        for (int attempt = 0; attempt < 10 && !done; ++attempt) {
            const int port = ports(random);
            auto fill = [port](const std::string& text) {
                std::string out = text;
                if (out == "P+65536") {
                    return std::to_string(port + 65536);
                }
                for (std::size_t at = out.find('P'); at != std::string::npos; at = out.find('P')) {
                    out.replace(at, 1, std::to_string(port));
                }
                return out;
            };
            std::vector<std::string> args;
            for (const std::string& arg : c.args) {
                args.push_back(arg == "--port" ? arg : fill(arg));
            }
            CapstanProcess server;
            ASSERT_TRUE(server.Start(args));
            ASSERT_TRUE(
                server.WaitForStdout("Listening on TCP port " + std::to_string(port) + "."));
            if (!server.WaitUntilServing(port)) {
                ASSERT_TRUE(server.WaitForStderr("bind() failed")) << server.Stderr();
                continue;  // the port was taken meanwhile; try another
            }
            CapstanClient client;
            ASSERT_TRUE(client.Connect(port));
            EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK") << args[1];
            EXPECT_EQ(server.WaitForExit(), 0);
            const std::string refusal = c.refused.empty()
                                            ? ""
                                            : "[radio_server] --port " + fill(c.refused) +
                                                  " is outside 1 to 65535; ignored.\n";
            EXPECT_EQ(server.Stderr(), refusal) << args[1];
            done = true;
        }
        EXPECT_TRUE(done);
    }
}

TEST(CapstanCommandLine, PortInUseEndsWithCodeOne) {
    CapstanProcess first;
    ASSERT_TRUE(first.StartListening());
    CapstanProcess second;
    ASSERT_TRUE(second.Start({"--port", std::to_string(first.Port())}));
    EXPECT_EQ(second.WaitForExit(), 1);
    EXPECT_NE(second.Stderr().find("[radio_server] bind() failed on port " +
                                   std::to_string(first.Port()) + ": "),
              std::string::npos);
    EXPECT_NE(second.Stdout().find("Listening on TCP port " + std::to_string(first.Port())),
              std::string::npos);
}

TEST(CapstanStartUp, NoSavedConfigLine) {
    CapstanProcess server;
    ASSERT_TRUE(server.StartListening());
    EXPECT_TRUE(server.WaitForStdout(
        "[radio_server] No saved config \xE2\x80\x94 waiting for port configuration from "
        "Halyard.\n[radio_server] Listening on TCP port " +
        std::to_string(server.Port()) + ".\n"));
}

}  // namespace
}  // namespace capstan_test
