// Keying lines on pseudo-terminals, under the modem-line shim that lets a test see DTR and
// RTS and hand out DSR.
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/pseudo_terminal.h"
#include "server/serial_ports.h"
#include "tests/support/modem_lines_fixture.h"

namespace capstan {
namespace {

// The modem-status bits from sys/ioctl.h, used as masks on the bits the shim reports.
constexpr int kDtr = TIOCM_DTR;
constexpr int kRts = TIOCM_RTS;

// One pseudo-terminal with its emulated lines, both set high before the code opens it.
struct KeyedPort {
    KeyedPort() {
        EXPECT_TRUE(pty.Open());
        lines = std::make_unique<testsupport::ModemLines>(pty.SlavePath());
        lines->Reset(kDtr | kRts);
    }
    // Only DTR and RTS are kept, so an input such as DSR set through SetDsr does not upset the
    // comparisons.
    int Outputs() const { return lines->Bits() & (kDtr | kRts); }

    platform::PseudoTerminal pty;
    std::unique_ptr<testsupport::ModemLines> lines;
};

// Opens a fresh key line on the slave side at 38400 8N1, with the modem line chosen by name. A
// failed open is recorded as a test failure, but the line is still returned.
std::shared_ptr<KeyLine> OpenLine(const KeyedPort& port, const std::string& lineName) {
    auto line = MakeKeyLine();
    EXPECT_TRUE(line->Open(port.pty.SlavePath(), 38400, 8, 'N', 1.0f, lineName));
    return line;
}

class KeyLineTest : public ::testing::Test {
protected:
    // Without the shim the line bits cannot be seen, so every test stops here.
    void SetUp() override {
        ASSERT_TRUE(testsupport::ModemShimActive()) << "run under the modem-line shim";
    }
};

// Opening drops both outputs, even though the port's lines were set high beforehand.
TEST_F(KeyLineTest, OpeningLowersBothLines) {
    KeyedPort port;
    ASSERT_EQ(port.Outputs(), kDtr | kRts);
    auto line = OpenLine(port, "DTR");
    EXPECT_EQ(port.Outputs(), 0);
}

TEST_F(KeyLineTest, LineNameChoosesTheModemLine) {
    struct Case {
        std::string name;
        int keyed;
    };
    // The name is matched without regard to case, and only RTS selects RTS. Anything else keys
    // DTR, including "DTR/RTS", "DAKY" and the empty name.
    const Case cases[] = {
        {"RTS", kRts}, {"rts", kRts},     {"Rts", kRts},  {"DTR", kDtr},
        {"dtr", kDtr}, {"DTR/RTS", kDtr}, {"DAKY", kDtr}, {"", kDtr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedPort port;
        auto line = OpenLine(port, c.name);
        line->SetKeyed(true);
        EXPECT_EQ(port.Outputs(), c.keyed);
        line->SetKeyed(false);
        EXPECT_EQ(port.Outputs(), 0);
        line->SetKeyed(true);
        line->Close();
        EXPECT_EQ(port.Outputs(), 0) << "closing releases the line";
    }
}

// The sharer stores the line name upper-cased and does not own the handle. Owner and sharer each
// drive their own modem line on the one port, so both can be high at once. After Close, the
// sharer's keying no longer changes the port.
TEST_F(KeyLineTest, SharingLineKeysTheOwnersPort) {
    KeyedPort port;
    auto ptt = OpenLine(port, "DTR");
    auto cw = MakeKeyLine();
    cw->ShareHandle(ptt, "rts");
    EXPECT_FALSE(cw->ownsHandle);
    EXPECT_EQ(cw->line, "RTS");

    cw->SetKeyed(true);
    EXPECT_EQ(port.Outputs(), kRts);
    ptt->SetKeyed(true);
    EXPECT_EQ(port.Outputs(), kDtr | kRts);

    // Letting go of the share touches neither the owner's lines nor its port.
    cw->Close();
    EXPECT_EQ(port.Outputs(), kDtr | kRts);
    EXPECT_TRUE(IsHandleOpen(ptt->handle));
    cw->SetKeyed(false);
    EXPECT_EQ(port.Outputs(), kDtr | kRts);

    ptt->Close();
    EXPECT_EQ(port.Outputs(), 0);
}

// Sharing from a sharer follows through to the line that owns the handle, so the second sharer
// keys the owner's port directly.
TEST_F(KeyLineTest, ShareOfAShareUsesTheRealOwner) {
    KeyedPort port;
    auto owner = OpenLine(port, "DTR");
    auto first = MakeKeyLine();
    first->ShareHandle(owner, "DTR");
    auto second = MakeKeyLine();
    second->ShareHandle(first, "RTS");
    EXPECT_EQ(second->shareFrom, owner);
    second->SetKeyed(true);
    EXPECT_EQ(port.Outputs(), kRts);
}

// The sharer holds a shared reference to its owner, so dropping the caller's pointer leaves the
// port open and keyable.
TEST_F(KeyLineTest, SharerKeepsItsOwnerAlive) {
    KeyedPort port;
    auto owner = OpenLine(port, "DTR");
    auto sharer = MakeKeyLine();
    sharer->ShareHandle(owner, "DTR");
    owner.reset();  // the server dropped its PTT line; the CW line still works
    sharer->SetKeyed(true);
    EXPECT_EQ(port.Outputs(), kDtr);
}

// The owner is closed while another thread keeps toggling the sharer. Afterwards the sharer's
// keying has no effect and both outputs stay low.
TEST_F(KeyLineTest, ClosedOwnerIsNeverUsedBySharer) {
    KeyedPort port;
    auto owner = OpenLine(port, "DTR");
    auto sharer = MakeKeyLine();
    sharer->ShareHandle(owner, "RTS");
    std::atomic<bool> stop{false};
    std::thread keyer([&] {
        bool keyed = false;
        while (!stop.load()) {
            sharer->SetKeyed(keyed = !keyed);
        }
    });
    owner->Close();
    stop = true;
    keyer.join();
    EXPECT_FALSE(IsHandleOpen(owner->handle));
    sharer->SetKeyed(true);  // nothing to key any more
    EXPECT_EQ(port.Outputs(), 0);
}

// DSR is read through the owner's handle for both lines. Once the sharer is closed it reports
// false even while the input stays high.
TEST_F(KeyLineTest, DsrOfOwnedAndSharedPorts) {
    KeyedPort port;
    auto owner = OpenLine(port, "DTR");
    auto sharer = MakeKeyLine();
    sharer->ShareHandle(owner, "RTS");
    EXPECT_FALSE(owner->Dsr());
    port.lines->SetDsr(true);
    EXPECT_TRUE(owner->Dsr());
    EXPECT_TRUE(sharer->Dsr());
    EXPECT_TRUE(ReadDsr(owner->handle));
    sharer->Close();
    EXPECT_FALSE(sharer->Dsr());
}

// The free functions act on a raw handle with no KeyLine around it. Each modem line can be set on
// its own, and closing the handle lowers both.
TEST_F(KeyLineTest, HandlePrimitivesDriveAndReleaseLines) {
    KeyedPort port;
    ComHandle handle;
    ASSERT_TRUE(OpenComHandle(handle.handle, port.pty.SlavePath(), 38400, 8, 'N', 1.0f));
    SetDtr(handle.handle, true);
    SetRts(handle.handle, true);
    EXPECT_EQ(port.Outputs(), kDtr | kRts);
    SetRts(handle.handle, false);
    EXPECT_EQ(port.Outputs(), kDtr);
    CloseComHandle(handle.handle);
    EXPECT_EQ(port.Outputs(), 0);
}

}  // namespace
}  // namespace capstan
