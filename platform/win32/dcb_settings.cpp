#include "platform/win32/dcb_settings.h"

#include <cctype>

namespace platform {
namespace {

BYTE ParityCode(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'E':
            return EVENPARITY;
        case 'M':
            return MARKPARITY;
        case 'O':
            return ODDPARITY;
        case 'S':
            return SPACEPARITY;
        default:
            return NOPARITY;
    }
}

// 1.9 and 1.4, not 2.0 and 1.5: a setting that went through text or float arithmetic may come
// out a little short.
BYTE StopBitsCode(float stopbits) {
    if (stopbits >= 1.9f) {
        return TWOSTOPBITS;
    }
    if (stopbits >= 1.4f) {
        return ONE5STOPBITS;
    }
    return ONESTOPBIT;
}

}  // namespace

bool ApplyLineSettings(const LineSettings& settings, DCB& dcb) {
    // The block's field is one byte: a larger number would wrap into a valid-looking size.
    if (settings.bytesize < 5 || settings.bytesize > 8) {
        return false;
    }
    dcb.BaudRate = static_cast<DWORD>(settings.baud);
    dcb.ByteSize = static_cast<BYTE>(settings.bytesize);
    dcb.Parity = ParityCode(settings.parity);
    dcb.StopBits = StopBitsCode(settings.stopbits);
    // Together these are kClearedDcbFlags.
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fParity = dcb.Parity != NOPARITY;
    return true;
}

}  // namespace platform
