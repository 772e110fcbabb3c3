// The real Capstan binary under faults: a radio that answers late, streams or vanishes, hostile
// port names and clients, keying left behind, signals, exhausted descriptors and a client that
// connects per command. Keying lines through the modem-line shim.
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "capstan_radio_fixture.h"
#include "platform/serial_device.h"
#include "platform/tcp_client.h"
#include "tests/support/peer_network.h"
#include "tests/support/process_table.h"

namespace capstan_test {
namespace {

using Clock = std::chrono::steady_clock;
using Mode = tools::SimRadio::Mode;

std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// Asks and measures how long the answer took.
std::optional<std::string> TimedAsk(CapstanClient& client, const std::string& message,
                                    std::chrono::milliseconds& took) {
    const auto start = Clock::now();
    auto reply = client.Ask(message);
    took = Since(start);
    return reply;
}

// User and system CPU time the process has used so far.
std::chrono::milliseconds CpuTime(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses: state is field 3, utime 14, stime 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stol(field);
        }
    }
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

int OpenDescriptors(int pid) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        ++count;
    }
    return count;
}

// A pseudo-terminal slave's exclusive mode (TIOCEXCL), read through a descriptor of it.
bool Exclusive(int slaveFd) {
    int exclusive = 0;
    return ioctl(slaveFd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

using CapstanFaultTest = CapstanRadioTest;

// Issue 11, item 1: with a radio that answers after 600 ms, a late answer used to pass into
// the next exchange, so clients got the answers to each other's queries and the power monitor
// took an "MD02" for a "TX" that said transmitting.
TEST_F(CapstanFaultTest, AnswersBelongToTheirCommands) {
    OpenCat();
    radio.SetReplyDelay(600ms);
    radio.SetMode(Mode::Late);

    std::atomic<bool> stop{false};
    std::atomic<int> replies{0};
    std::vector<std::string> wrong;
    std::mutex wrongMutex;
    auto asker = [&](std::vector<std::string> commands) {
        CapstanClient own;
        if (!own.Connect(server.Port())) {
            std::lock_guard lock(wrongMutex);
            wrong.push_back("no connection");
            return;
        }
        for (std::size_t i = 0; !stop.load(); ++i) {
            const std::string& command = commands[i % commands.size()];
            const auto reply = own.Ask(command);
            if (!reply) {
                std::lock_guard lock(wrongMutex);
                wrong.push_back(command + " -> nothing");
                return;
            }
            ++replies;
            if (!reply->starts_with(command.substr(0, 2)) && *reply != "ERR" + command) {
                std::lock_guard lock(wrongMutex);
                wrong.push_back(command + " -> " + *reply);
            }
        }
    };
    std::thread first(asker, std::vector<std::string>{"FA", "MD0", "FB", "IF"});
    std::thread second(asker, std::vector<std::string>{"ID", "PC", "MD0", "ST"});
    // The radio never transmits: "PW" must say so all along.
    std::vector<std::string> powers;
    const auto until = Clock::now() + 6s;
    while (Clock::now() < until) {
        const std::string power = client.Ask("PW").value_or("<none>");
        if (!power.starts_with("PW0")) {
            powers.push_back(power);
        }
        std::this_thread::sleep_for(100ms);
    }
    stop = true;
    first.join();
    second.join();
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, first: " << wrong.front();
    EXPECT_GE(replies.load(), 6);
    EXPECT_TRUE(powers.empty()) << powers.size() << " wrong, first: " << powers.front();
}

// A radio that answered one read after both attempts had given up (1.2 s) handed that answer
// to whichever client asked next, since any frame with the query's letters was taken: a client
// asking "EX060000" got "EX050000000". Several clients query menus that share their letters
// while the radio now and then answers late; each reply is its own query's, or an "ERR".
TEST_F(CapstanFaultTest, LateMenuAnswerGoesToNoOtherClient) {
    OpenCat();
    const std::vector<std::pair<std::string, std::string>> menus = {
        {"EX050000", "000"}, {"EX060000", "111"}, {"EX070000", "222"}, {"EX080000", "333"}};
    for (const auto& [menu, value] : menus) {
        radio.Set(menu, value);
    }
    radio.SetReplyDelay(1200ms);

    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::atomic<int> refused{0};
    std::vector<std::string> wrong;
    std::mutex wrongMutex;
    auto asker = [&](const std::string& menu, const std::string& value) {
        CapstanClient own;
        if (!own.Connect(server.Port())) {
            std::lock_guard lock(wrongMutex);
            wrong.push_back("no connection");
            return;
        }
        while (!stop.load()) {
            const auto reply = own.Ask(menu);
            if (reply == menu + value) {
                ++answered;
            } else if (reply == "ERR" + menu) {
                ++refused;
            } else {
                std::lock_guard lock(wrongMutex);
                wrong.push_back(menu + " -> " + reply.value_or("nothing"));
                return;
            }
        }
    };
    std::vector<std::thread> askers;
    for (const auto& [menu, value] : menus) {
        askers.emplace_back(asker, menu, value);
    }
    // Each round one query is answered late. It is a client's when one of them gets "ERR" (the
    // power monitor's "TX" may take it instead; that round is tried again), and the replies
    // after it show where its answer went.
    int lateRounds = 0;
    const auto until = Clock::now() + 90s;
    while (lateRounds < 3 && Clock::now() < until) {
        const int refusedBefore = refused.load();
        radio.SetModeFor(Mode::Late, 1);
        if (!testsupport::WaitUntil([&] { return refused.load() > refusedBefore; })) {
            continue;
        }
        ++lateRounds;
        const int answeredBefore = answered.load();
        EXPECT_TRUE(testsupport::WaitUntil([&] { return answered.load() >= answeredBefore + 20; }));
    }
    stop = true;
    for (std::thread& thread : askers) {
        thread.join();
    }
    EXPECT_EQ(lateRounds, 3);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, first: " << wrong.front();
}

// A radio that streams bytes without ";" held the CAT mutex for as long as it
// streamed. One exchange now holds it about 2.5 s at most.
TEST_F(CapstanFaultTest, StreamingRadioHoldsTheCatPortBriefly) {
    OpenCat();
    CapstanClient other;
    ASSERT_TRUE(other.Connect(server.Port()));
    radio.SetStream("0");
    std::chrono::milliseconds took{};
    std::chrono::milliseconds otherTook{};
    std::optional<std::string> otherReply;
    std::thread asking([&] { otherReply = TimedAsk(other, "FB", otherTook); });
    EXPECT_EQ(TimedAsk(client, "FA", took), "ERRFA");
    asking.join();
    EXPECT_EQ(otherReply, "ERRFB");
    // Each waits for its own exchange, at most the other's and one of the power monitor.
    EXPECT_LT(took, 8s);
    EXPECT_LT(otherTook, 8s);

    // Frames that answer something else end the exchange at its time limit.
    radio.SetStream("ID0761;");
    EXPECT_EQ(TimedAsk(client, "FA", took), "ERRFA");
    EXPECT_LT(took, 6s);

    const auto quit = Clock::now();
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_EQ(server.WaitForExit(), 0);
    EXPECT_LT(Since(quit), 5s);
}

// A message that cannot be a radio command is refused without touching the radio.
TEST_F(CapstanFaultTest, OverlongCatCommandIsRefused) {
    OpenCat();
    radio.ClearReceived();
    const std::string longest = "EX" + std::string(254, '1');
    const std::string overlong = "EX" + std::string(255, '1');
    ASSERT_TRUE(client.Send(overlong + ";"));
    EXPECT_TRUE(server.WaitForStdout(
        "[radio_server] A CAT command of 257 bytes is longer than 256; not sent to the radio.\n"));
    ASSERT_TRUE(client.Send(longest + ";"));
    EXPECT_EQ(client.Ask("FA"), "FA014074000");
    // The radio keeps the first 128 bytes of a command.
    const std::vector<std::string> expected = {longest.substr(0, 128), "FA"};
    EXPECT_TRUE(testsupport::WaitUntil([&] { return radio.Received().size() >= 2; }));
    std::vector<std::string> received;
    for (const std::string& command : radio.Received()) {
        if (command != "TX") {  // the power monitor's
            received.push_back(command);
        }
    }
    EXPECT_EQ(received, expected);
}

// A radio switched off (its USB port gone) and on again, and a server started before
// the radio: the CAT port is closed, queries fail at once, and it opens again by itself.
TEST_F(CapstanFaultTest, VanishedRadioIsOpenedAgain) {
    radio.Stop();
    const std::string link = (server.Folder() / "radio-usb").string();
    radio.SetLinkPath(link);
    ASSERT_TRUE(radio.Start());
    OpenCat();
    EXPECT_EQ(client.Ask("FA"), "FA014074000");

    radio.Stop();
    EXPECT_TRUE(server.WaitForStderr("[radio_server] CAT port " + link +
                                     " lost (the device has gone); trying it again every 2 "
                                     "seconds.\n"));
    std::chrono::milliseconds took{};
    EXPECT_EQ(TimedAsk(client, "FA", took), "ERRFA");
    EXPECT_LT(took, 500ms);
    // Long enough for two tries, which say nothing.
    std::this_thread::sleep_for(4500ms);
    EXPECT_EQ(client.Ask("FB"), "ERRFB");
    radio.Set("FA", "007030000");
    ASSERT_TRUE(radio.Start());
    EXPECT_TRUE(server.WaitForStdout("Radio ID: ID0761", 2));
    EXPECT_EQ(client.Ask("FA"), "FA007030000");
    EXPECT_EQ(client.Ask("PORTS"), PortsReply(",\"com\":\"" + link +
                                              "\",\"baud\":38400,\"bits\":\"8\",\"parity\":"
                                              "\"none\",\"stopbits\":\"1\""));
    EXPECT_EQ(server.Stderr().find("Failed to open"), std::string::npos) << server.Stderr();
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_EQ(server.WaitForExit(), 0);

    // Started while the radio is off: the saved port opens as soon as the radio is on.
    radio.Stop();
    CapstanProcess early;
    WriteBytes(early.ConfigPath(), ReadBytes(server.ConfigPath()));
    ASSERT_TRUE(early.StartListening());
    EXPECT_TRUE(early.WaitForStderr("[radio_server] Failed to open CAT port " + link + "\n" +
                                    "[radio_server] Could not open " + link +
                                    ": no such device\n"));
    std::this_thread::sleep_for(2500ms);
    ASSERT_TRUE(radio.Start());
    EXPECT_TRUE(
        early.WaitForStdout("[radio_server] CAT port " + link + " opened. Radio ID: ID0761\n"));
    CapstanClient late;
    ASSERT_TRUE(late.Connect(early.Port()));
    EXPECT_EQ(late.Ask("FA"), "FA007030000");
    EXPECT_EQ(early.Stderr().find("Failed to open"), early.Stderr().rfind("Failed to open"));
}

// A port name with '"' and '\' in it makes a valid "PORTS" reply and a
// radio_server.json that the next start reads back.
TEST_F(CapstanFaultTest, PortNameWithQuoteAndBackslash) {
    const std::string link = (server.Folder() / "ra\"d\\io").string();
    std::filesystem::create_symlink(radio.PortPath(), link);
    std::string escaped;
    for (const char c : link) {
        if (c == '"' || c == '\\') {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    Configure("{\"ports\":{\"CAT\":" + PortJson(escaped) + "}}");
    ASSERT_TRUE(
        server.WaitForStdout("[radio_server] CAT port " + link + " opened. Radio ID: ID0761\n"));
    EXPECT_EQ(
        client.Ask("PORTS"),
        PortsReply(",\"com\":\"" + escaped +
                   "\",\"baud\":38400,\"bits\":\"8\",\"parity\":\"none\",\"stopbits\":\"1\""));
    EXPECT_EQ(ReadBytes(server.ConfigPath()), SavedFile(escaped, 38400, "8", "none", "1"));
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_EQ(server.WaitForExit(), 0);

    CapstanProcess next;
    WriteBytes(next.ConfigPath(), ReadBytes(server.ConfigPath()));
    ASSERT_TRUE(next.StartListening());
    EXPECT_TRUE(next.WaitForStdout("[radio_server] Loading saved port config: " + link + "\n"));
    EXPECT_TRUE(
        next.WaitForStdout("[radio_server] CAT port " + link + " opened. Radio ID: ID0761\n"));
}

// Every open failure gets a second line on standard error that says why.
TEST_F(CapstanFaultTest, OpenFailureSaysWhy) {
    Configure("{\"ports\":{\"CAT\":" + PortJson(kMissingPort) + "}}");
    EXPECT_TRUE(server.WaitForStderr(std::string("[radio_server] Failed to open CAT port ") +
                                     kMissingPort + "\n[radio_server] Could not open " +
                                     kMissingPort + ": no such device\n"));
    PtyEnd busy;
    platform::SerialDevice holder;
    ASSERT_TRUE(holder.Open(busy.Path(), platform::LineSettings{}));
    Configure("{\"ports\":{\"PTT\":" + PortJson(busy.Path()) + "}}");
    EXPECT_TRUE(
        server.WaitForStdout("[radio_server] Failed to open PTT port " + busy.Path() + "\n"));
    EXPECT_TRUE(server.WaitForStderr("[radio_server] Could not open " + busy.Path() +
                                     ": busy: another program has the port open\n"));
}

// A connection that keyed a line and then ended used to leave the transmitter keyed.
TEST_F(CapstanFaultTest, KeyingIsReleasedWhenItsClientGoes) {
    PtyEnd ptt;
    PtyEnd cw;
    Configure("{\"ports\":{\"PTT\":" + PortJson(ptt.Path()) + ",\"CW\":" + PortJson(cw.Path()) +
              "}}");
    constexpr const char* kPttReleased =
        "[radio_server] PTT line released: the client that keyed it has disconnected.";
    constexpr const char* kCwReleased =
        "[radio_server] CW line released: the client that keyed it has disconnected.";

    // Closed by the client.
    {
        CapstanClient keyer;
        ASSERT_TRUE(keyer.Connect(server.Port()));
        ASSERT_TRUE(keyer.Send("PT1;CK1;"));
        ASSERT_TRUE(ptt.lines->WaitForDtr(true));
        ASSERT_TRUE(cw.lines->WaitForDtr(true));
    }
    EXPECT_TRUE(ptt.lines->WaitForDtr(false));
    EXPECT_TRUE(cw.lines->WaitForDtr(false));
    EXPECT_TRUE(server.WaitForStdout(kPttReleased));
    EXPECT_TRUE(server.WaitForStdout(kCwReleased));

    // Keyed again by another client since: the line is the other client's.
    CapstanClient first;
    ASSERT_TRUE(first.Connect(server.Port()));
    ASSERT_TRUE(first.Send("PT1;"));
    ASSERT_TRUE(ptt.lines->WaitForDtr(true));
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_EQ(client.Ask("PW"), "PW000");  // the keying has been handled
    const int disconnected = server.CountInStdout("[radio_server] Client disconnected.");
    first.Close();
    ASSERT_TRUE(server.WaitForStdout("[radio_server] Client disconnected.", disconnected + 1));
    EXPECT_TRUE(ptt.lines->Dtr());
    EXPECT_EQ(server.CountInStdout(kPttReleased), 1);

    // Dropped by the server at the 64 KiB bound, while keyed.
    ASSERT_TRUE(client.Send(std::string(64 * 1024 + 1, 'x')));
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(ptt.lines->WaitForDtr(false));
    EXPECT_TRUE(server.WaitForStdout(kPttReleased, 2));
    EXPECT_EQ(server.CountInStdout(kCwReleased), 1);
}

// A client on another host keyed PTT, then its network vanished without a FIN or RST (Wi-Fi
// gone, cable pulled): the line stayed keyed and the connection open until the server was
// ended by hand, since a session's receive waited for ever. Every client is probed now. Two
// clients on a host of their own key a line each; one then stays quiet, the other polls (its
// reply goes out once the link has gone, as a polling client's mostly does, and then no
// probe is sent). The link goes and the clients are killed: both lines are released within
// 30 s. The fixture's client, quiet all that while but there, is still served.
TEST_F(CapstanFaultTest, KeyingIsReleasedWhenItsClientsNetworkVanishes) {
    testsupport::PeerNetwork network;
    if (!network.Ready()) {
        GTEST_SKIP() << "no second network namespace with a veth link to it: " << network.Why();
    }
    PtyEnd ptt;
    PtyEnd cw;
    OpenCat();
    Configure("{\"ports\":{\"PTT\":" + PortJson(ptt.Path()) + ",\"CW\":" + PortJson(cw.Path()) +
              "}}");
    platform::TcpSocket idle = network.Connect(server.Port());
    platform::TcpSocket polling = network.Connect(server.Port());
    ASSERT_TRUE(idle.IsOpen()) << "no connection from the other namespace";
    ASSERT_TRUE(polling.IsOpen());
    ASSERT_TRUE(idle.Send("PT1;"));
    ASSERT_TRUE(polling.Send("CK1;"));
    ASSERT_TRUE(ptt.lines->WaitForDtr(true));
    ASSERT_TRUE(cw.lines->WaitForDtr(true));

    // The radio answers the poll only once the link is gone, so the server's reply is sent to
    // nobody and waits unacknowledged.
    std::atomic<bool> cut{false};
    std::atomic<bool> cutDone{false};
    radio.SetReceiveObserver([&](const std::string& command) {
        if (command == "FA" && !cut.exchange(true)) {
            EXPECT_TRUE(network.Cut()) << network.Why();
            cutDone = true;
        }
    });
    ASSERT_TRUE(polling.Send("FA;"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return cutDone.load(); }));
    const auto gone = Clock::now();
    radio.SetReceiveObserver({});
    // Killed: its sockets close, and nothing of that reaches the server.
    idle.Close();
    polling.Close();

    const auto left = [&] {
        return std::max(0ms,
                        std::chrono::duration_cast<std::chrono::milliseconds>(30s - Since(gone)));
    };
    EXPECT_TRUE(ptt.lines->WaitForDtr(false, left()));
    EXPECT_TRUE(cw.lines->WaitForDtr(false, left()));
    EXPECT_TRUE(server.WaitForStdout(
        "[radio_server] PTT line released: the client that keyed it has disconnected.", 1, left()));
    EXPECT_TRUE(server.WaitForStdout(
        "[radio_server] CW line released: the client that keyed it has disconnected.", 1, left()));
    EXPECT_TRUE(client.Ask("PW").value_or("").starts_with("PW0"));
}

// The port's termios flags as the kernel holds them.
tcflag_t ControlFlags(int slaveFd) {
    termios tio{};
    return tcgetattr(slaveFd, &tio) == 0 ? tio.c_cflag : 0;
}

// SIGINT and SIGTERM used to end the server at once, leaving the lines keyed and the
// ports in exclusive mode. They now take the way of "QUIT". SIGHUP (its terminal closed, its
// ssh session lost) ended it with PTT and CW keyed; it takes the same way now. For a death no
// handler sees, the keying ports are open with HUPCL, so their last close drops the lines.
// Started under nohup, though, it ended on SIGHUP all the same and died with its ssh session: a
// signal it inherited as ignored now stays ignored, and SIGTERM still ends it.
TEST(CapstanSignals, ShutDownLikeQuit) {
    for (const testsupport::TerminationCase& c : testsupport::kTerminationCases) {
        SCOPED_TRACE(Describe(c));
        tools::SimRadio radio;
        ASSERT_TRUE(radio.Start());
        PtyEnd ptt;
        PtyEnd cw;
        CapstanProcess server;
        if (c.underNohup) {
            server.RunUnderNohup();
        }
        ASSERT_TRUE(server.StartListening());
        CapstanClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_EQ(client.Ask("CFG{\"ports\":{\"CAT\":" + PortJson(radio.PortPath()) +
                             ",\"PTT\":" + PortJson(ptt.Path()) +
                             ",\"CW\":" + PortJson(cw.Path(), "\"flow\":\"RTS\"") + "}}"),
                  "CFG_OK");
        ASSERT_TRUE(server.WaitForStdout("Radio ID: ID0761"));
        ASSERT_TRUE(client.Send("PT1;CK1;"));
        ASSERT_TRUE(ptt.lines->WaitForDtr(true));
        ASSERT_TRUE(cw.lines->WaitForRts(true));
        for (PtyEnd* port : {&ptt, &cw}) {
            EXPECT_TRUE(Exclusive(port->pty.slaveFd()));
            EXPECT_NE(ControlFlags(port->pty.slaveFd()) & HUPCL, 0u);
        }

        int ending = c.signal;
        if (c.underNohup) {
            // Still ignored, the signal is dropped as it is sent, so nothing of it can come
            // later.
            EXPECT_TRUE(testsupport::InSignalMask(server.Pid(), "SigIgn", SIGHUP));
            server.Signal(SIGHUP);
            EXPECT_TRUE(client.Ask("PW").value_or("").starts_with("PW"));
            EXPECT_TRUE(server.Running());
            EXPECT_TRUE(ptt.lines->Dtr());
            EXPECT_TRUE(cw.lines->Rts());
            ending = SIGTERM;
        }
        server.Signal(ending);
        EXPECT_EQ(server.WaitForExit(), 0);
        EXPECT_TRUE(server.WaitForStdout("[radio_server] Shutting down.\n"));
        EXPECT_TRUE(client.WaitClosed());
        EXPECT_FALSE(ptt.lines->Dtr());
        EXPECT_FALSE(cw.lines->Rts());
        for (PtyEnd* port : {&ptt, &cw}) {
            EXPECT_FALSE(Exclusive(port->pty.slaveFd()));
            EXPECT_FALSE(PortHeld(port->Path()));
        }
        EXPECT_FALSE(PortHeld(radio.PortPath()));
    }
}

// Any client names the ports, and "tty" made the server's own console its CAT port.
// The server runs here with a pseudo-terminal as its controlling terminal, as from a console.
TEST(CapstanConsole, OnlySerialDevicesOpen) {
    int master = -1;
    int console = -1;
    char consolePath[128] = {};
    // A console as a terminal leaves it: cooked, echoing.
    ASSERT_EQ(openpty(&master, &console, consolePath, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(console, &before), 0);
    tools::SimRadio radio;
    ASSERT_TRUE(radio.Start());
    PtyEnd ptt;

    CapstanProcess server;
    server.RunOnTerminal(consolePath);
    ASSERT_TRUE(server.StartListening());
    CapstanClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    const std::string ports = "PORTS{\"tcp_port\":" + std::to_string(server.Port()) + "}";

    // The radio's own device, named with ".." from /dev: refused by name alone.
    const std::string radioName = radio.PortPath().substr(std::string("/dev/").size());
    const std::string wandering =
        radioName.substr(0, radioName.find('/')) + "/.." + radioName.substr(radioName.find('/'));
    struct Case {
        std::string port;
        std::string why;
    };
    const Case cases[] = {
        {"tty", "refused: /dev/tty, the console or a virtual console"},
        {consolePath, "refused: the server's own console"},
        {"null", "refused: not a terminal device"},
        {wandering, "refused: a name without a leading \"/\" may not contain \"..\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        ASSERT_EQ(client.Ask("CFG{\"ports\":{\"CAT\":" + PortJson(c.port) +
                             ",\"PTT\":" + PortJson(c.port) + "}}"),
                  "CFG_OK");
        EXPECT_TRUE(server.WaitForStderr("[radio_server] Failed to open CAT port " + c.port +
                                         "\n[radio_server] Could not open " + c.port + ": " +
                                         c.why + "\n"));
        EXPECT_TRUE(
            server.WaitForStdout("[radio_server] Failed to open PTT port " + c.port + "\n"));
        // Typed lines are no answers; the console's own settings are untouched.
        ASSERT_EQ(write(master, "FA7;\n", 5), 5);
        EXPECT_EQ(client.Ask("FA"), "ERRFA");
        EXPECT_EQ(client.Ask("PORTS"), ports);
        EXPECT_FALSE(std::filesystem::exists(server.ConfigPath()));
        termios after{};
        ASSERT_EQ(tcgetattr(console, &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
    }
    // A real port still opens, under /dev by its plain name too.
    ASSERT_EQ(client.Ask("CFG{\"ports\":{\"CAT\":" + PortJson(radioName) +
                         ",\"PTT\":" + PortJson(ptt.Path()) + "}}"),
              "CFG_OK");
    EXPECT_TRUE(server.WaitForStdout("[radio_server] CAT port " + radioName +
                                     " opened. Radio ID: ID0761\n"));
    ASSERT_TRUE(client.Send("PT1;"));
    EXPECT_TRUE(ptt.lines->WaitForDtr(true));
    close(console);
    close(master);
}

// Out of descriptors, accept failed 7,000 times a second and a core spun. It backs
// off now, and serves again as soon as descriptors are free.
TEST(CapstanDescriptors, ExhaustedDescriptorsDoNotSpin) {
    CapstanProcess server;
    ASSERT_TRUE(server.StartListening());
    const int pid = server.Pid();
    CapstanClient first;
    CapstanClient second;
    ASSERT_TRUE(first.Connect(server.Port()));
    ASSERT_TRUE(server.WaitForStdout("[radio_server] Client connected.", 2));
    // Room for one more connection, then none.
    const int open = OpenDescriptors(pid);
    rlimit limit{};
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, nullptr, &limit), 0);
    limit.rlim_cur = static_cast<rlim_t>(open + 1);
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &limit, nullptr), 0);
    ASSERT_TRUE(second.Connect(server.Port()));
    ASSERT_TRUE(server.WaitForStdout("[radio_server] Client connected.", 3));
    EXPECT_EQ(second.Ask("PW"), "PW000");

    // The kernel takes this connection; the server cannot.
    CapstanClient waiting;
    ASSERT_TRUE(waiting.Connect(server.Port()));
    ASSERT_TRUE(waiting.Send("PW;"));
    std::this_thread::sleep_for(200ms);
    const auto cpuBefore = CpuTime(pid);
    const auto wallBefore = Clock::now();
    std::this_thread::sleep_for(2500ms);
    const auto cpu = CpuTime(pid) - cpuBefore;
    const auto wall = Since(wallBefore);
    EXPECT_LT(cpu * 10, wall) << cpu.count() << " ms of CPU in " << wall.count() << " ms";
    EXPECT_FALSE(waiting.ReadFrame(100ms).has_value());
    constexpr const char* kAcceptFailed =
        "[radio_server] accept() failed: Too many open files (24); trying again every 100 ms.\n";
    EXPECT_TRUE(server.WaitForStderr(kAcceptFailed));

    // A descriptor comes free: the waiting connection is served.
    first.Close();
    EXPECT_EQ(waiting.ReadFrame(), "PW000");
    EXPECT_EQ(second.Ask("PW"), "PW000");
    EXPECT_EQ(server.Stderr(), kAcceptFailed);
}

// With a listen backlog of 5, about one connection in ten waited a second for a SYN
// retransmit, even from one client connecting and closing in turn.
TEST(CapstanListen, NoConnectionWaitsToBeAccepted) {
    CapstanProcess server;
    ASSERT_TRUE(server.StartListening());
    std::chrono::milliseconds slowest{0};
    for (int i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        platform::TcpSocket socket = platform::ConnectTcp("127.0.0.1", server.Port(), 5000);
        ASSERT_TRUE(socket.IsOpen());
        slowest = std::max(slowest, Since(start));
    }
    EXPECT_LT(slowest, 500ms);
    CapstanClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    EXPECT_EQ(client.Ask("QUIT"), "QUIT_OK");
    EXPECT_EQ(server.WaitForExit(), 0);
}

}  // namespace
}  // namespace capstan_test
