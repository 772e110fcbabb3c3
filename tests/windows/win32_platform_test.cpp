// The Windows platform layer on its own, run under wine: the control block a port is opened
// with, device paths, the executable's path and sockets.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "platform/executable_path.h"
#include "platform/serial_device.h"
#include "platform/socket_runtime.h"
#include "platform/tcp_socket.h"
#include "platform/win32/dcb_settings.h"

namespace {

using namespace std::chrono_literals;

// The flag bits of a control block as one word: they follow the length and the speed.
constexpr std::size_t kFlagsOffset = offsetof(DCB, BaudRate) + sizeof(DWORD);

// Reads the flag bits as one word, copied with memcpy from just past BaudRate, because bit-fields
// have no address; a test can then compare every flag at once, including bits it names nowhere.
DWORD FlagWord(const DCB& dcb) {
    DWORD word = 0;
    std::memcpy(&word, reinterpret_cast<const char*>(&dcb) + kFlagsOffset, sizeof word);
    return word;
}

// Starts a block from zeros with only its length and the given flag word set, so each case begins
// from a known state.
DCB BlockWithFlags(DWORD word) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    std::memcpy(reinterpret_cast<char*>(&dcb) + kFlagsOffset, &word, sizeof word);
    return dcb;
}

platform::LineSettings Settings(int baud, int bytesize, char parity, float stopbits) {
    platform::LineSettings settings;
    settings.baud = baud;
    settings.bytesize = bytesize;
    settings.parity = parity;
    settings.stopbits = stopbits;
    return settings;
}

TEST(DcbSettings, ClearsFlowControlAndModemLineControlOnly) {
    // fParity is bit 1: set again exactly when a parity is used.
    struct Case {
        DWORD before;
        char parity;
        DWORD after;
    };
    // All set with 'N' must come out as everything but the cleared mask, and 'E' adds back 0x2;
    // all clear stays clear except the parity bit. The 0x1 case shows that a bit outside the mask
    // is kept.
    const Case cases[] = {
        {0xFFFFFFFF, 'N', ~platform::kClearedDcbFlags},
        {0xFFFFFFFF, 'E', ~platform::kClearedDcbFlags | 0x2},
        {0x00000000, 'N', 0x00000000},
        {0x00000000, 'O', 0x00000002},
        {0x00000001, 'N', 0x00000001},  // fBinary, as the driver reported it
    };
    for (const Case& c : cases) {
        DCB dcb = BlockWithFlags(c.before);
        ASSERT_TRUE(platform::ApplyLineSettings(Settings(38400, 8, c.parity, 1.0f), dcb));
        EXPECT_EQ(FlagWord(dcb), c.after) << std::hex << c.before << " " << c.parity;
    }
    // The same result checked by field name rather than through kClearedDcbFlags, so a mask that
    // missed a flow-control or modem-line field would still be caught here.
    DCB dcb = BlockWithFlags(0xFFFFFFFF);
    ASSERT_TRUE(platform::ApplyLineSettings(Settings(38400, 8, 'N', 1.0f), dcb));
    EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_DISABLE));
    EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_DISABLE));
    EXPECT_FALSE(dcb.fOutX);
    EXPECT_FALSE(dcb.fInX);
    EXPECT_FALSE(dcb.fOutxCtsFlow);
    EXPECT_FALSE(dcb.fOutxDsrFlow);
}

TEST(DcbSettings, ParityLetters) {
    // Letters match in either case; an unknown letter or NUL falls back to no parity. The loop
    // also checks that fParity follows the code, on only when the code is not NOPARITY.
    const std::pair<char, BYTE> cases[] = {
        {'N', NOPARITY},    {'E', EVENPARITY}, {'e', EVENPARITY}, {'O', ODDPARITY},
        {'o', ODDPARITY},   {'M', MARKPARITY}, {'m', MARKPARITY}, {'S', SPACEPARITY},
        {'s', SPACEPARITY}, {'x', NOPARITY},   {'\0', NOPARITY},
    };
    for (const auto& [letter, code] : cases) {
        DCB dcb = BlockWithFlags(0);
        ASSERT_TRUE(platform::ApplyLineSettings(Settings(38400, 8, letter, 1.0f), dcb));
        EXPECT_EQ(dcb.Parity, code) << "letter " << static_cast<int>(letter);
        EXPECT_EQ(static_cast<bool>(dcb.fParity), code != NOPARITY) << letter;
    }
}

TEST(DcbSettings, StopBitThresholds) {
    // The boundaries as the cases trace them: 1.39 gives one stop bit, 1.4 through 1.89 give one
    // and a half, 1.9 and above give two. 0.0 counts as one.
    const std::pair<float, BYTE> cases[] = {
        {1.0f, ONESTOPBIT},   {1.39f, ONESTOPBIT},   {1.4f, ONE5STOPBITS}, {1.45f, ONE5STOPBITS},
        {1.5f, ONE5STOPBITS}, {1.89f, ONE5STOPBITS}, {1.9f, TWOSTOPBITS},  {1.95f, TWOSTOPBITS},
        {2.0f, TWOSTOPBITS},  {0.0f, ONESTOPBIT},
    };
    for (const auto& [stopbits, code] : cases) {
        DCB dcb = BlockWithFlags(0);
        ASSERT_TRUE(platform::ApplyLineSettings(Settings(38400, 8, 'N', stopbits), dcb));
        EXPECT_EQ(dcb.StopBits, code) << stopbits;
    }
}

TEST(DcbSettings, SpeedAndDataBits) {
    // Each speed is stored unchanged, including 45 and 250000, and every data size from 5 to 8 is
    // taken.
    for (const int baud : {45, 1200, 38400, 115200, 250000}) {
        for (const int bytesize : {5, 6, 7, 8}) {
            DCB dcb = BlockWithFlags(0);
            ASSERT_TRUE(platform::ApplyLineSettings(Settings(baud, bytesize, 'N', 1.0f), dcb));
            EXPECT_EQ(dcb.BaudRate, static_cast<DWORD>(baud));
            EXPECT_EQ(dcb.ByteSize, bytesize);
        }
    }
    // 264 would wrap to 8 in the one-byte field and open as if it were fine.
    for (const int bytesize : {0, 4, 9, 264, -1}) {
        // A refused size must leave the block as it was: the speed stays 1234 although 9600 was
        // asked, and the flags stay all set, so the check comes before any field is written. 264
        // is 0x108, whose low byte is 8.
        DCB dcb = BlockWithFlags(0xFFFFFFFF);
        dcb.BaudRate = 1234;
        EXPECT_FALSE(platform::ApplyLineSettings(Settings(9600, bytesize, 'E', 2.0f), dcb))
            << bytesize;
        EXPECT_EQ(dcb.BaudRate, 1234u);
        EXPECT_EQ(FlagWord(dcb), 0xFFFFFFFFu);
    }
}

TEST(SerialDevice, DevicePathTakesEveryPortNumber) {
    EXPECT_EQ(platform::SerialDevicePath("COM5"), R"(\\.\COM5)");
    EXPECT_EQ(platform::SerialDevicePath("COM12"), R"(\\.\COM12)");
}

TEST(SerialDevice, MissingPortStaysClosed) {
    // COM97 is taken to be absent. Once Open fails, every call reports failure or nothing, and
    // SetDtr and Close must simply return.
    platform::SerialDevice device;
    EXPECT_FALSE(device.Open("COM97", platform::LineSettings{}));
    EXPECT_FALSE(device.IsOpen());
    char c = 0;
    EXPECT_FALSE(device.ReadByte(c, 10));
    EXPECT_FALSE(device.Write("FA;"));
    EXPECT_EQ(device.BytesQueued(), 0);
    EXPECT_FALSE(device.Dsr());
    device.SetDtr(true);  // nothing to drive, nothing to fail
    device.Close();
}

TEST(ExecutablePath, IsThisProgramWithBackslashes) {
    // The size checks come before each substr, so a short path fails the test instead of throwing:
    // a drive letter and ":\" first, then a backslash and this test program's name at the end.
    const std::string path = platform::ExecutablePath();
    EXPECT_EQ(platform::kPathSeparator, '\\');
    ASSERT_GT(path.size(), 3u) << path;
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    const std::string name = "platform_win32_tests.exe";
    ASSERT_GE(path.size(), name.size() + 1) << path;
    EXPECT_EQ(path.substr(path.size() - name.size() - 1), "\\" + name) << path;
}

class Sockets : public ::testing::Test {
protected:
    // The socket runtime must be started before Listen. Port 0 lets the system choose, so Port()
    // has to report the real one, never 0. This listener uses the default address choice, not
    // Loopback.
    void SetUp() override {
        ASSERT_TRUE(runtime.Started());
        std::string stage;
        int error = 0;
        listener = platform::TcpListener::Listen(0, 5, stage, error);
        ASSERT_TRUE(listener.has_value()) << stage << " " << error;
        ASSERT_NE(listener->Port(), 0);
    }

    // A client connected to the listener, and the server's side of it.
    void Connect(platform::TcpSocket& client, platform::TcpSocket& served) {
        client = platform::TcpSocket(
            static_cast<platform::NativeSocket>(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
        ASSERT_TRUE(client.IsOpen());
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(listener->Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(static_cast<SOCKET>(client.fd()),
                          reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0)
            << WSAGetLastError();
        served = listener->Accept(10000);
        ASSERT_TRUE(served.IsOpen());
    }

    platform::SocketRuntime runtime;
    std::optional<platform::TcpListener> listener;
};

// True when a connection to `address` (host order) is taken by `to`.
bool Reaches(platform::TcpListener& to, u_long address) {
    // The client closes when it goes out of scope. A connection counts only if connect succeeds
    // and the listener also accepts it within its wait.
    platform::TcpSocket client(
        static_cast<platform::NativeSocket>(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(to.Port());
    target.sin_addr.s_addr = htonl(address);
    return connect(static_cast<SOCKET>(client.fd()), reinterpret_cast<const sockaddr*>(&target),
                   sizeof target) == 0 &&
           to.Accept(10000).IsOpen();
}

TEST_F(Sockets, LoopbackListenerTakesConnectionsTo127001Only) {
    // 127.0.0.2 is this machine too, but not the loopback listener's address.
    constexpr u_long kOtherLocal = 0x7f000002;
    EXPECT_TRUE(Reaches(*listener, kOtherLocal));
    std::string stage;
    int error = 0;
    auto loopback = platform::TcpListener::Listen(0, 5, stage, error, platform::ListenOn::Loopback);
    ASSERT_TRUE(loopback.has_value()) << stage << " " << error;
    EXPECT_TRUE(Reaches(*loopback, INADDR_LOOPBACK));
    EXPECT_FALSE(Reaches(*loopback, kOtherLocal));
}

TEST_F(Sockets, AcceptWithoutClientGivesNothing) {
    // With nobody connecting, Accept gives an unopened socket once its wait of 50 ends.
    EXPECT_FALSE(listener->Accept(50).IsOpen());
}

TEST_F(Sockets, BytesBothWaysAndPeerClose) {
    platform::TcpSocket client;
    platform::TcpSocket served;
    ASSERT_NO_FATAL_FAILURE(Connect(client, served));
    ASSERT_TRUE(client.Send("FA;FB;"));
    std::string got;
    char buffer[64];
    // The loops collect until the whole text has come, because a stream receive may return it in
    // pieces.
    while (got.size() < 6) {
        const long n = served.Recv(buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, "FA;FB;");
    ASSERT_TRUE(served.Send("QUIT_OK;"));
    std::string back;
    while (back.size() < 8) {
        const long n = client.Recv(buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        back.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(back, "QUIT_OK;");
    client.Close();
    // After the peer closes, Recv gives 0. After this side's own Close, Send fails and Recv gives
    // -1.
    EXPECT_EQ(served.Recv(buffer, sizeof buffer), 0);
    served.Close();
    EXPECT_FALSE(served.Send("x"));
    EXPECT_EQ(served.Recv(buffer, sizeof buffer), -1);
}

// A client whose network vanished held its session (and what it keyed) for ever: an accepted
// connection is probed now, and data it leaves unacknowledged is given up on as well.
TEST_F(Sockets, AcceptedSocketProbesForAVanishedPeer) {
    platform::TcpSocket client;
    platform::TcpSocket served;
    ASSERT_NO_FATAL_FAILURE(Connect(client, served));
    int error = 0;
    // DetectVanishedPeer sets the options; each is then read back and compared with the platform's
    // constants.
    ASSERT_TRUE(served.DetectVanishedPeer(&error)) << error;
    // ws2ipdef.h's numbers, which mingw-w64's headers lack.
    constexpr int kTcpKeepIdle = 3;
    constexpr int kTcpMaxRt = 5;
    constexpr int kTcpKeepInterval = 17;
    const struct {
        int level;
        int name;
        const char* what;
        DWORD expected;
    } options[] = {
        {SOL_SOCKET, SO_KEEPALIVE, "SO_KEEPALIVE", 1},
        {IPPROTO_TCP, kTcpKeepIdle, "TCP_KEEPIDLE", platform::kDeadPeerIdleSeconds},
        {IPPROTO_TCP, kTcpKeepInterval, "TCP_KEEPINTVL", platform::kDeadPeerProbeIntervalSeconds},
        {IPPROTO_TCP, kTcpMaxRt, "TCP_MAXRT", platform::kDeadPeerLimitSeconds},
    };
    for (const auto& option : options) {
        SCOPED_TRACE(option.what);
        DWORD value = 0;
        int length = sizeof value;
        // A failed read passes only with WSAENOPROTOOPT at the TCP level. SO_KEEPALIVE must always
        // read back, and length is both the buffer size given and the size written.
        if (getsockopt(static_cast<SOCKET>(served.fd()), option.level, option.name,
                       reinterpret_cast<char*>(&value), &length) != 0) {
            // Wine reads back SO_KEEPALIVE alone (and sets no TCP_MAXRT); Windows reads all.
            EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
            EXPECT_NE(option.level, SOL_SOCKET);
            continue;
        }
        EXPECT_EQ(value, option.expected);
    }
}

TEST_F(Sockets, ShutdownWakesAWaitingReceive) {
    platform::TcpSocket client;
    platform::TcpSocket served;
    ASSERT_NO_FATAL_FAILURE(Connect(client, served));
    // Whether the receive is already waiting when the shutdown comes or starts after it, it
    // must end without data. The pause only makes the first case the likely one.
    std::promise<void> receiving;
    // The promise tells the main thread that the receiving thread is about to call Recv; the sleep
    // then makes it likely that Recv is already blocked when ShutdownBoth comes.
    auto receive = std::async(std::launch::async, [&served, &receiving] {
        char buffer[16];
        receiving.set_value();
        return served.Recv(buffer, sizeof buffer);
    });
    receiving.get_future().wait();
    std::this_thread::sleep_for(100ms);
    served.ShutdownBoth();
    // The 30 s bound turns a Recv that never wakes into a failure rather than a hang, and a result
    // of zero or less means it ended without data.
    ASSERT_EQ(receive.wait_for(30s), std::future_status::ready);
    EXPECT_LE(receive.get(), 0);
}

}  // namespace
