#include "platform/serial_termios.h"

#include <cctype>
#include <iterator>

namespace platform {
namespace {

struct SpeedEntry {
    int baud;
    speed_t speed;
};

constexpr SpeedEntry kStandardSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

tcflag_t DataBitsFlag(int bytesize) {
    switch (bytesize) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

tcflag_t ParityFlags(char parity) {
    switch (std::toupper(static_cast<unsigned char>(parity))) {
        case 'E':
            return PARENB;
        case 'O':
            return PARENB | PARODD;
        case 'M':
            return PARENB | CMSPAR | PARODD;  // stick parity, always 1
        case 'S':
            return PARENB | CMSPAR;  // stick parity, always 0
        default:
            return 0;
    }
}

}  // namespace

bool ApplyLineSettings(const LineSettings& settings, termios& tio) {
    if (settings.bytesize < 5 || settings.bytesize > 8) {
        return false;
    }
    cfmakeraw(&tio);
    // cfmakeraw leaves IXOFF and IXANY alone; nothing here may pace the line.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // CIBAUD too: a custom rate set earlier through termios2 leaves BOTHER there, and the
    // kernel would keep that old input rate under the new output rate.
    tio.c_cflag &=
        ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CIBAUD);
    // HUPCL whatever the port held before (stty -hupcl clears it): the last close of the port,
    // a crash's or SIGKILL's too, then drops DTR and RTS, so no keying line stays up.
    tio.c_cflag |=
        CLOCAL | CREAD | HUPCL | DataBitsFlag(settings.bytesize) | ParityFlags(settings.parity);
    // Two stop bits for 1.9 and up; a UART sends one and a half when CSTOPB meets 5 data bits,
    // so 1.4 and up takes the same flag.
    if (settings.stopbits >= 1.4f) {
        tio.c_cflag |= CSTOPB;
    }
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    return true;
}

bool StandardSpeed(int baud, speed_t& speed) {
    for (const SpeedEntry& entry : kStandardSpeeds) {
        if (entry.baud == baud) {
            speed = entry.speed;
            return true;
        }
    }
    return false;
}

}  // namespace platform
