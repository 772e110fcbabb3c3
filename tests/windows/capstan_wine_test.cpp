// The real Capstan.exe under wine: the simulated radio on a pseudo-terminal mapped to COM5, a
// Linux TCP client, the files it writes beside itself and the lines it prints. Run by
// tools/check-windows, which builds the program and prepares the wine prefix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "capstan_process.h"
#include "platform/pseudo_terminal.h"
#include "platform/tcp_socket.h"
#include "tests/support/modem_lines_fixture.h"
#include "tools/sim_radio.h"
#include "wine_capstan.h"

namespace wine_test {
namespace {

using capstan_test::CapstanClient;
using Mode = tools::SimRadio::Mode;

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// radio_server.json as Windows writes it in text mode: every line ended by CR LF.
std::string SavedFile(const std::string& port, int baud, const std::string& bytesize,
                      const std::string& parity, const std::string& stopbits) {
    return "{\r\n  \"cat\": {\r\n    \"port\": \"" + port +
           "\",\r\n    \"baud\": " + std::to_string(baud) + ",\r\n    \"bytesize\": \"" + bytesize +
           "\",\r\n    \"parity\": \"" + parity + "\",\r\n    \"stopbits\": \"" + stopbits +
           "\"\r\n  }\r\n}\r\n";
}

std::string PortsReply(int tcpPort, const std::string& tail = "") {
    return "PORTS{\"tcp_port\":" + std::to_string(tcpPort) + tail + "}";
}

constexpr const char* kNoSavedConfig =
    "[radio_server] No saved config \u2014 waiting for port configuration from Halyard.";
constexpr const char* kRadioIdentified = "[radio_server] CAT port COM5 opened. Radio ID: ID0761";

// The simulated radio on COM5 and Capstan.exe in a folder of its own; a test starts the server
// when it has laid out the folder.
class WineCapstanTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        const auto found = WineSetup::FromEnvironment(problem);
        ASSERT_TRUE(found.has_value()) << problem;
        setup = *found;
        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(MapComPort(setup, "com5", radio.PortPath()));
        server.emplace(setup);
    }

    void TearDown() override {
        client.Close();
        server.reset();
        for (const char* port : {"com5", "com6"}) {
            UnmapComPort(setup, port);
        }
    }

    void StartServer() {
        ASSERT_TRUE(server->StartListening()) << server->Stdout() << server->Stderr();
        ASSERT_TRUE(client.Connect(server->Port()));
    }

    void Configure(const std::string& document) {
        ASSERT_EQ(client.Ask("CFG" + document, kPatience), "CFG_OK") << document;
    }

    // Opens COM5 as the CAT port and waits until the server has identified the radio.
    void OpenCat(const std::string& members = "") {
        const int before = server->CountInStdout(kRadioIdentified);
        Configure(R"({"ports":{"CAT":{"port":"COM5")" + (members.empty() ? "" : "," + members) +
                  "}}}");
        ASSERT_TRUE(server->WaitForStdout(kRadioIdentified, before + 1)) << server->Stdout();
    }

    std::optional<std::string> Ask(const std::string& message) {
        return client.Ask(message, kPatience);
    }

    // Ends the server with "QUIT" and checks that it went down cleanly.
    void Quit() {
        EXPECT_EQ(Ask("QUIT"), "QUIT_OK");
        EXPECT_EQ(server->WaitForExit(), 0) << server->Stderr();
        EXPECT_TRUE(server->WaitForStdout("[radio_server] Shutting down."));
        client.Close();
    }

    WineSetup setup;
    tools::SimRadio radio;
    std::optional<WineCapstan> server;
    CapstanClient client;
};

TEST_F(WineCapstanTest, CatPortFromTheDocument) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    EXPECT_TRUE(server->WaitForStdout(kNoSavedConfig));
    EXPECT_EQ(Ask("PORTS"), PortsReply(server->Port()));
    EXPECT_EQ(Ask("FA"), "ERRFA");

    ASSERT_NO_FATAL_FAILURE(
        OpenCat(R"("baud":38400,"bytesize":"8","parity":"none","stopbits":"1","flow":"DTR")"));
    EXPECT_EQ(Ask("FA"), "FA014074000");
    EXPECT_EQ(Ask("MD0"), "MD02");
    // A set command reaches the radio and is not answered: the next frame is the query's.
    ASSERT_TRUE(client.Send("FA007030000;"));
    EXPECT_EQ(Ask("FA"), "FA007030000");
    EXPECT_EQ(radio.Value("FA"), "007030000");

    EXPECT_EQ(Ask("PORTS"), PortsReply(server->Port(), R"(,"com":"COM5","baud":38400,"bits":"8",)"
                                                       R"("parity":"none","stopbits":"1")"));
    EXPECT_EQ(ReadWholeFile(server->ConfigPath()), SavedFile("COM5", 38400, "8", "none", "1"));
    ASSERT_NO_FATAL_FAILURE(Quit());
}

TEST_F(WineCapstanTest, RadioWithoutAUsableAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenCat());
    radio.SetMode(Mode::Silent);
    EXPECT_EQ(Ask("FA"), "ERRFA");
    ASSERT_TRUE(client.Send("FB007100000;"));
    radio.SetMode(Mode::Question);
    EXPECT_EQ(Ask("FB"), "ERRFB");
    // One "?;" and then a proper answer: the second attempt gets it.
    radio.SetModeFor(Mode::Question, 1);
    EXPECT_EQ(Ask("FB"), "FB007100000");
    // Bytes the radio sent unasked are drained before the next command goes out.
    radio.SetMode(Mode::Normal);
    radio.SendRaw("FA999999999;");
    EXPECT_EQ(Ask("FB"), "FB007100000");
    EXPECT_EQ(Ask("FA"), "FA014074000");
}

// A program's answer on its own end of a relayed port: the bytes up to and without ";".
std::optional<std::string> ReadProgramFrame(platform::PseudoTerminal& port) {
    std::string frame;
    char c = 0;
    while (port.ReadByte(c, static_cast<int>(kPatience.count()))) {
        if (c == ';') {
            return frame;
        }
        frame.push_back(c);
    }
    return std::nullopt;
}

TEST_F(WineCapstanTest, AppGroupCatRelay) {
    platform::PseudoTerminal program;
    ASSERT_TRUE(program.Open());
    ASSERT_TRUE(MapComPort(setup, "com6", program.SlavePath()));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenCat());
    ASSERT_NO_FATAL_FAILURE(
        Configure(R"({"ext_groups":{"1":{"name":"Logger","cat":{"port":"COM6"}}}})"));

    // Queries are answered for every group; a set command only reaches the radio from the
    // active group (the query after it shows whether it went first).
    ASSERT_TRUE(program.Write("FA;"));
    EXPECT_EQ(ReadProgramFrame(program), "FA014074000");
    ASSERT_TRUE(program.Write("FA007000000;FA;"));
    EXPECT_EQ(ReadProgramFrame(program), "FA014074000");
    ASSERT_EQ(Ask("AG1"), "AG_OK");
    ASSERT_TRUE(program.Write("FA007000000;FA;"));
    EXPECT_EQ(ReadProgramFrame(program), "FA007000000");
    EXPECT_EQ(Ask("FA"), "FA007000000");
}

// The speed and stop bits a program set on a pseudo-terminal, and whether any flow control is
// on. (A pseudo-terminal forces 8 data bits and no parity, so those two cannot be read back.)
struct PtyLine {
    int baud = 0;
    bool twoStopBits = false;
    bool flowControl = false;
};

std::optional<PtyLine> ReadPtyLine(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return std::nullopt;
    }
    const std::pair<speed_t, int> speeds[] = {
        {B1200, 1200},   {B4800, 4800},   {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B115200, 115200},
    };
    PtyLine line;
    for (const auto& [speed, baud] : speeds) {
        if (cfgetospeed(&tio) == speed) {
            line.baud = baud;
        }
    }
    line.twoStopBits = (tio.c_cflag & CSTOPB) != 0;
    line.flowControl = (tio.c_cflag & CRTSCTS) != 0 || (tio.c_iflag & (IXON | IXOFF)) != 0;
    return line;
}

bool TurnOnFlowControl(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    tio.c_cflag |= CRTSCTS;
    tio.c_iflag |= IXON | IXOFF;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

TEST_F(WineCapstanTest, LineSpeedStopBitsAndNoFlowControl) {
    platform::PseudoTerminal keyer;
    ASSERT_TRUE(keyer.Open());
    ASSERT_TRUE(MapComPort(setup, "com6", keyer.SlavePath()));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    struct Case {
        std::string members;
        int baud;
        bool twoStopBits;
    };
    // Each document closes the keyer port and opens it anew with its own settings.
    const Case cases[] = {
        {"", 1200, true},  // the keyer's own defaults: 1200 baud, 2 stop bits
        {R"(,"baud":9600,"stopbits":"1")", 9600, false},
        {R"(,"baud":4800,"stopbits":1.5)", 4800, true},
        {R"(,"baud":19200,"stopbits":"1.39")", 19200, false},
        {R"(,"baud":115200,"stopbits":1.95)", 115200, true},
        {R"(,"baud":38400)", 38400, true},
    };
    for (const Case& c : cases) {
        // Whatever the port had before, the open turns every kind of flow control off.
        ASSERT_TRUE(TurnOnFlowControl(keyer.slaveFd()));
        ASSERT_TRUE(ReadPtyLine(keyer.masterFd()).value_or(PtyLine{}).flowControl);
        ASSERT_NO_FATAL_FAILURE(
            Configure(R"({"ports":{"WinKey":{"port":"COM6")" + c.members + "}}}"));
        const auto line = ReadPtyLine(keyer.masterFd());
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->baud, c.baud) << c.members;
        EXPECT_EQ(line->twoStopBits, c.twoStopBits) << c.members;
        EXPECT_FALSE(line->flowControl) << c.members;
    }
    EXPECT_EQ(server->Stdout().find("Failed to open"), std::string::npos) << server->Stdout();
}

// Modem lines through the shim, preloaded into wine: its serial layer drives DTR and RTS and
// reads DSR with the same ioctls that the shim answers for pseudo-terminals.
class WineModemLinesTest : public WineCapstanTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WineCapstanTest::SetUp());
        setenv("HALYARD_MODEM_DIR", HALYARD_MODEM_STATE_DIR, 0);
        server->PreloadModemShim(testsupport::ModemShimPath(), testsupport::ModemStateDir());
        for (platform::PseudoTerminal* pty : {&keying, &program}) {
            ASSERT_TRUE(pty->Open());
        }
        ASSERT_TRUE(MapComPort(setup, "com6", keying.SlavePath()));
        ASSERT_TRUE(MapComPort(setup, "com7", program.SlavePath()));
        keyingLines.emplace(keying.SlavePath());
        programLines.emplace(program.SlavePath());
        ASSERT_FALSE(keyingLines->StatePath().empty());
    }

    void TearDown() override {
        UnmapComPort(setup, "com7");
        WineCapstanTest::TearDown();
    }

    platform::PseudoTerminal keying;   // COM6: the server's PTT and CW lines
    platform::PseudoTerminal program;  // COM7: an app group's PTT port, as its program sees it
    std::optional<testsupport::ModemLines> keyingLines;
    std::optional<testsupport::ModemLines> programLines;
};

TEST_F(WineModemLinesTest, KeyingVerbsDriveDtrAndRts) {
    // Both lines up before the server opens the port: the open drops them at once.
    keyingLines->Reset(TIOCM_DTR | TIOCM_RTS);
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(Configure(R"({"ports":{"PTT":{"port":"COM6","flow":"DTR"},)"
                                      R"("CW":{"port":"com6"}}})"));
    EXPECT_TRUE(keyingLines->WaitUntil([](int bits) { return bits == 0; }));
    // PTT keys DTR; CW shares the port and keys RTS.
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(keyingLines->WaitForDtr(true));
    ASSERT_TRUE(client.Send("CK1;"));
    EXPECT_TRUE(keyingLines->WaitForRts(true));
    ASSERT_TRUE(client.Send("PT0;"));
    EXPECT_TRUE(keyingLines->WaitForDtr(false));
    EXPECT_TRUE(keyingLines->Rts());
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(keyingLines->WaitForDtr(true));
    // Closing at shutdown releases what is keyed.
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_EQ(keyingLines->Bits(), 0);
}

TEST_F(WineModemLinesTest, ProgramDsrKeysThePttOfTheActiveGroup) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(
        Configure(R"({"ports":{"PTT":{"port":"COM6"}},)"
                  R"("ext_groups":{"1":{"name":"Digi","ptt":{"port":"COM7"}}}})"));
    ASSERT_EQ(Ask("AG1"), "AG_OK");
    programLines->SetDsr(true);
    EXPECT_TRUE(keyingLines->WaitForDtr(true));
    programLines->SetDsr(false);
    EXPECT_TRUE(keyingLines->WaitForDtr(false));
}

// Issue 11, item 9: Ctrl-C used to end the program at once, the transmitter keyed. Wine turns
// SIGINT into the console's Ctrl-C event, which now takes the way of "QUIT".
TEST_F(WineModemLinesTest, CtrlCShutsDownLikeQuit) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(Configure(R"({"ports":{"PTT":{"port":"COM6"}}})"));
    ASSERT_TRUE(client.Send("PT1;"));
    ASSERT_TRUE(keyingLines->WaitForDtr(true));
    server->Signal(SIGINT);
    EXPECT_EQ(server->WaitForExit(), 0) << server->Stderr();
    EXPECT_TRUE(server->WaitForStdout("[radio_server] Shutting down."));
    EXPECT_EQ(keyingLines->Bits(), 0);
}

TEST_F(WineCapstanTest, SavedPortReopensAtStart) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenCat(R"("baud":9600,"stopbits":"2")"));
    const std::string saved = SavedFile("COM5", 9600, "8", "none", "2");
    EXPECT_EQ(ReadWholeFile(server->ConfigPath()), saved);
    ASSERT_NO_FATAL_FAILURE(Quit());

    radio.Set("FA", "021074000");
    ASSERT_NO_FATAL_FAILURE(StartServer());
    EXPECT_TRUE(server->WaitForStdout("[radio_server] Loading saved port config: COM5"));
    EXPECT_TRUE(server->WaitForStdout(kRadioIdentified));
    // No document yet, and the radio answers all the same.
    EXPECT_EQ(Ask("FA"), "FA021074000");
    EXPECT_EQ(Ask("PORTS"), PortsReply(server->Port(), R"(,"com":"COM5","baud":9600,"bits":"8",)"
                                                       R"("parity":"none","stopbits":"2")"));
    EXPECT_EQ(ReadWholeFile(server->ConfigPath()), saved);
}

TEST_F(WineCapstanTest, HandWrittenSavedFileIsRewrittenInItsOwnForm) {
    // Line feeds alone, a parity letter and numbers where the server writes text.
    WriteWholeFile(server->ConfigPath(),
                   "{\n\"cat\":{\"port\":\"COM5\",\"baud\":4800,\"bytesize\":8,\"parity\":\"e\","
                   "\"stopbits\":1.5}\n}\n");
    ASSERT_NO_FATAL_FAILURE(StartServer());
    EXPECT_TRUE(server->WaitForStdout(kRadioIdentified)) << server->Stdout() << server->Stderr();
    EXPECT_EQ(ReadWholeFile(server->ConfigPath()), SavedFile("COM5", 4800, "8", "even", "1.5"));
}

TEST_F(WineCapstanTest, MissingPorts) {
    WriteWholeFile(server->ConfigPath(), SavedFile("COM9", 38400, "8", "none", "1"));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    EXPECT_TRUE(server->WaitForStdout("[radio_server] Loading saved port config: COM9"));
    EXPECT_TRUE(server->WaitForStderr("[radio_server] Failed to open CAT port COM9"));
    EXPECT_EQ(Ask("FA"), "ERRFA");

    ASSERT_NO_FATAL_FAILURE(
        Configure(R"({"ports":{"CAT":{"port":"COM8"},"PTT":{"port":"COM7"}}})"));
    EXPECT_TRUE(server->WaitForStderr("[radio_server] Failed to open CAT port COM8"));
    EXPECT_TRUE(server->WaitForStdout("[radio_server] Failed to open PTT port COM7"));
    EXPECT_EQ(Ask("FA"), "ERRFA");
    // Only a port that opened is reported and remembered.
    EXPECT_EQ(Ask("PORTS"), PortsReply(server->Port()));
    EXPECT_EQ(ReadWholeFile(server->ConfigPath()), SavedFile("COM9", 38400, "8", "none", "1"));
}

TEST_F(WineCapstanTest, QuitEndsTheServerForEveryClient) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    CapstanClient other;
    ASSERT_TRUE(other.Connect(server->Port()));
    ASSERT_TRUE(server->WaitForStdout("[radio_server] Client connected.", 3));
    EXPECT_EQ(Ask("QUIT"), "QUIT_OK");
    // The other client is still connected when the accept loop ends; shutting the server
    // down ends its connection too.
    EXPECT_TRUE(other.WaitClosed(kPatience));
    EXPECT_EQ(server->WaitForExit(), 0) << server->Stderr();
    EXPECT_TRUE(server->WaitForStdout("[radio_server] Shutting down."));
}

// Issue 11, item 12: on Windows a serial write waited for ever. A CAT port whose other end
// takes nothing more now holds a write no longer than on Linux, and the server goes on.
TEST_F(WineCapstanTest, WriteThatMakesNoProgressGivesUp) {
    platform::PseudoTerminal deaf;
    ASSERT_TRUE(deaf.Open());
    ASSERT_TRUE(MapComPort(setup, "com6", deaf.SlavePath()));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_TRUE(client.Send(R"(CFG{"ports":{"CAT":{"port":"COM6"}}};)"));
    // The first "ID" shows the port open (the open purges what was queued before). From then
    // on the other end reads nothing, and what the port can hold towards it is filled up.
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (seen.find("ID;") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        char c = 0;
        if (deaf.ReadByte(c, 50)) {
            seen.push_back(c);
        }
    }
    ASSERT_NE(seen.find("ID;"), std::string::npos) << server->Stderr();
    // The kernel moves bytes on between its buffers now and then, so the filling goes on until
    // nothing more fits for a while.
    const std::string block(256, 'x');
    for (int idle = 0; idle < 5;) {
        bool took = false;
        while (write(deaf.slaveFd(), block.data(), block.size()) > 0) {
            took = true;
        }
        idle = took ? 0 : idle + 1;
        std::this_thread::sleep_for(20ms);
    }
    // The second "ID" cannot be written: it gives up, and the exchange with it.
    EXPECT_EQ(client.ReadFrame(kPatience), "CFG_OK");
    EXPECT_TRUE(server->WaitForStdout("[radio_server] WARNING: No ID response"));
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask("FA"), "ERRFA");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 10s);
    ASSERT_NO_FATAL_FAILURE(Quit());
}

TEST_F(WineCapstanTest, PortInUseEndsTheServerWithTheWinsockCode) {
    std::string stage;
    int error = 0;
    auto taken = platform::TcpListener::Listen(0, 5, stage, error);
    ASSERT_TRUE(taken.has_value()) << stage << " " << error;
    const std::string port = std::to_string(taken->Port());
    ASSERT_TRUE(server->Start({"--port", port}));
    EXPECT_EQ(server->WaitForExit(), 1);
    EXPECT_NE(server->Stdout().find("[radio_server] Listening on TCP port " + port + ".\r\n"),
              std::string::npos)
        << server->Stdout();
    // A Winsock code, not an errno: with SO_REUSEADDR set, a port that another socket holds
    // exclusively is refused with WSAEACCES. The console's text mode ends the line with CR LF.
    EXPECT_EQ(server->Stderr(), "[radio_server] bind() failed on port " + port + ": 10013\r\n");
}

}  // namespace
}  // namespace wine_test
