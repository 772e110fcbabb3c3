/*
 * Tests ApplyLineSettings and StandardSpeed on termios records held in memory, with no device
 * involved. Each record starts filled with all-zero bytes and then all-one bytes. The expected
 * bits therefore hold only if the function both sets and clears every bit it is responsible for.
 * The cases fix how parity letters and fractional stop bits map to flags, which data bit counts
 * are refused, and which baud rates have a table constant.
 */
#include "platform/serial_termios.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::LineSettings;

// Sets every byte of the record, including fields the settings never touch.
termios Filled(unsigned char byte) {
    termios tio;
    std::memset(&tio, byte, sizeof tio);
    return tio;
}

// The exact framing and flow-control bits for each setting, whatever the record held before.
TEST(SerialTermios, FramingBitsFollowTheSettings) {
    struct Case {
        int bytesize;
        char parity;
        float stopbits;
        tcflag_t expected;  // within kFramingMask
    };
    constexpr tcflag_t kFramingMask =
        CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CLOCAL | CREAD | HUPCL;
    // HUPCL on a record that did not have it: the kernel drops the keying lines when the port's
    // last descriptor closes, whichever way the program ended.
    constexpr tcflag_t kOn = CLOCAL | CREAD | HUPCL;
    // Parity letters work in either case. M sets PARENB, PARODD and CMSPAR, S sets PARENB and
    // CMSPAR, and an unknown letter gives no parity. 1.45 stop bits and above set CSTOPB, while
    // 1.39 and 0 do not.
    const Case cases[] = {
        {8, 'N', 1.0f, kOn | CS8},
        {7, 'E', 1.0f, kOn | CS7 | PARENB},
        {7, 'e', 1.0f, kOn | CS7 | PARENB},
        {8, 'O', 1.0f, kOn | CS8 | PARENB | PARODD},
        {8, 'o', 2.0f, kOn | CS8 | PARENB | PARODD | CSTOPB},
        {8, 'M', 1.0f, kOn | CS8 | PARENB | PARODD | CMSPAR},
        {8, 'm', 1.0f, kOn | CS8 | PARENB | PARODD | CMSPAR},
        {8, 'S', 1.0f, kOn | CS8 | PARENB | CMSPAR},
        {6, 's', 1.0f, kOn | CS6 | PARENB | CMSPAR},
        {8, 'x', 1.0f, kOn | CS8},
        {8, 'n', 1.0f, kOn | CS8},
        {5, 'N', 1.5f, kOn | CS5 | CSTOPB},
        {5, 'N', 1.45f, kOn | CS5 | CSTOPB},
        {8, 'N', 1.95f, kOn | CS8 | CSTOPB},
        {8, 'N', 1.39f, kOn | CS8},
        {8, 'N', 0.0f, kOn | CS8},
    };
    for (unsigned char fill : {0x00, 0xFF}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.bytesize << c.parity << c.stopbits << " fill " << int(fill));
            termios tio = Filled(fill);
            // The rate is fixed at 9600, since only framing is checked here.
            ASSERT_TRUE(platform::ApplyLineSettings({9600, c.bytesize, c.parity, c.stopbits}, tio));
            EXPECT_EQ(tio.c_cflag & kFramingMask, c.expected);
            // With the 0xFF fill CIBAUD started fully set, so this shows it is cleared rather than
            // left alone.
            EXPECT_EQ(tio.c_cflag & CIBAUD, 0u);  // input rate follows output
        }
    }
}

TEST(SerialTermios, RawWithoutFlowControl) {
    for (unsigned char fill : {0x00, 0xFF}) {
        termios tio = Filled(fill);
        // A default LineSettings is accepted.
        ASSERT_TRUE(platform::ApplyLineSettings(LineSettings{}, tio));
        EXPECT_EQ(tio.c_iflag & (IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                 IXOFF | IXANY | INPCK),
                  0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        EXPECT_EQ(tio.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(tio.c_cc[VMIN], 1);
        EXPECT_EQ(tio.c_cc[VTIME], 0);
    }
}

TEST(SerialTermios, DataBitsOutsideFiveToEightAreRefused) {
    // Both negative and too-large counts are refused, as well as 0 and 4.
    for (int bytesize : {-1, 0, 4, 9, 16}) {
        termios tio = Filled(0);
        LineSettings settings;
        settings.bytesize = bytesize;
        EXPECT_FALSE(platform::ApplyLineSettings(settings, tio)) << bytesize;
    }
    for (int bytesize : {5, 6, 7, 8}) {
        termios tio = Filled(0);
        LineSettings settings;
        settings.bytesize = bytesize;
        EXPECT_TRUE(platform::ApplyLineSettings(settings, tio)) << bytesize;
    }
}

TEST(SerialTermios, StandardSpeedsComeFromTheTableOthersNeedBother) {
    struct Case {
        int baud;
        bool standard;
        speed_t speed;
    };
    const Case cases[] = {
        {1200, true, B1200},   {4800, true, B4800},     {9600, true, B9600},
        {38400, true, B38400}, {115200, true, B115200}, {4000000, true, B4000000},
        {45, false, 0},        {0, false, 0},           {-9600, false, 0},
        {31250, false, 0},     {100000, false, 0},
    };
    for (const Case& c : cases) {
        speed_t speed = 0;
        // speed is only compared when a constant was found; for the other rows its value is not
        // checked.
        EXPECT_EQ(platform::StandardSpeed(c.baud, speed), c.standard) << c.baud;
        if (c.standard) {
            EXPECT_EQ(speed, c.speed) << c.baud;
        }
    }
}

}  // namespace
