// The serial device's modem lines, seen through the modem-line shim (run with it preloaded).

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <optional>

#include "platform/pseudo_terminal.h"
#include "platform/serial_device.h"
#include "tests/support/modem_lines_fixture.h"
#include "tests/support/pty_end.h"

namespace {

using platform::LineSettings;
using platform::SerialDevice;
using testsupport::ModemLines;

// Each test opens the pseudo-terminal's slave end with default-constructed line settings, while
// lines reads and sets the modem bits the device sees.
class SerialModemLines : public testsupport::ModemLinesTest {
protected:
    LineSettings settings;
};

TEST_F(SerialModemLines, OpenDropsDtrAndRts) {
    lines->Reset(TIOCM_DTR | TIOCM_RTS);  // as the kernel leaves them on open
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    EXPECT_FALSE(lines->Dtr());
    EXPECT_FALSE(lines->Rts());
}

TEST_F(SerialModemLines, SetDtrAndSetRtsDriveEachLineAlone) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    struct Step {
        bool dtrCall;  // SetDtr, else SetRts
        bool on;
        bool dtr;
        bool rts;
    };
    // Each step's expected lines follow from the step before: DTR on, then RTS on too, then DTR
    // off; the repeated SetDtr(false) must change nothing, and the last two steps show that RTS
    // moves alone while DTR stays off.
    const Step steps[] = {
        {true, true, true, false},  {false, true, true, true},    {true, false, false, true},
        {true, false, false, true}, {false, false, false, false}, {false, true, false, true},
    };
    for (const Step& s : steps) {
        if (s.dtrCall) {
            device.SetDtr(s.on);
        } else {
            device.SetRts(s.on);
        }
        EXPECT_EQ(lines->Dtr(), s.dtr);
        EXPECT_EQ(lines->Rts(), s.rts);
    }
}

TEST_F(SerialModemLines, DsrFollowsTheFarEnd) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    // DSR is an input driven only by the far end, so it reads false until lines raises it.
    EXPECT_FALSE(device.Dsr());
    device.SetDtr(true);
    lines->SetDsr(true);
    EXPECT_TRUE(device.Dsr());
    EXPECT_TRUE(lines->Dtr());  // setting DSR leaves the outputs alone
    lines->SetDsr(false);
    EXPECT_FALSE(device.Dsr());
}

TEST_F(SerialModemLines, CloseDropsBothLines) {
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.SlavePath(), settings));
    device.SetDtr(true);
    device.SetRts(true);
    ASSERT_TRUE(lines->Dtr() && lines->Rts());
    device.Close();
    EXPECT_FALSE(lines->Dtr());
    EXPECT_FALSE(lines->Rts());

    // A closed device touches nothing and reads no DSR.
    lines->Reset(TIOCM_DTR | TIOCM_DSR);
    device.SetDtr(false);
    device.SetRts(true);
    // Comparing the whole bit set catches both SetDtr(false) clearing DTR and SetRts(true) raising
    // RTS on a closed device.
    EXPECT_EQ(lines->Bits(), TIOCM_DTR | TIOCM_DSR);
    EXPECT_FALSE(device.Dsr());
}

TEST_F(SerialModemLines, RefusedSecondOpenLeavesTheOwnersLines) {
    SerialDevice owner;
    ASSERT_TRUE(owner.Open(pty.SlavePath(), settings));
    owner.SetDtr(true);
    SerialDevice intruder;
    // The refused second Open on the same path must not drop the DTR that the owner raised.
    EXPECT_FALSE(intruder.Open(pty.SlavePath(), settings));
    EXPECT_TRUE(lines->Dtr());
}

}  // namespace
