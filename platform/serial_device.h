#pragma once

#include <string>
#include <string_view>

namespace platform {

// How long a write may go without progress before it gives up, on every platform. A port
// without flow control always drains, so a stall this long means the other end is gone or
// wedged.
inline constexpr int kWriteStallMs = 5000;

// Line settings of one serial port. Parity is one of N, E, O, M, S (any other letter means
// none); stop bits of 1.9 or more mean two, 1.4 or more one and a half, else one.
struct LineSettings {
    int baud = 38400;
    int bytesize = 8;
    char parity = 'N';
    float stopbits = 1.0f;
};

// Device path of a port name: a name beginning with "/" is the path itself, any other name is
// looked up under /dev/ (ttyUSB0 opens /dev/ttyUSB0). On Windows it is "\\.\" and the name, so
// COM10 and above open too.
std::string SerialDevicePath(std::string_view name);

// One serial device opened raw, without flow control, exclusively (TIOCEXCL and an advisory
// flock; on Windows a handle without sharing). Only serial devices open: see
// serial_port_guard.h. Move-only; the destructor closes it as Close() does.
class SerialDevice {
public:
    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(SerialDevice&& other) noexcept;
    SerialDevice& operator=(SerialDevice&& other) noexcept;
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Closes an open device first. On success DTR and RTS are low and both buffers are empty.
    // Any baud rate is accepted (rates outside the standard table use BOTHER). On failure `why`,
    // when given, receives the reason in words ("no such device", "permission denied ...",
    // "busy ...", a refusal of serial_port_guard.h).
    bool Open(std::string_view name, const LineSettings& settings, std::string* why = nullptr);
    // Clears DTR and RTS, then closes. Nothing when closed.
    void Close();
#ifdef _WIN32
    bool IsOpen() const {
        return handle_ != nullptr;
    }
#else
    bool IsOpen() const {
        return fd_ >= 0;
    }
#endif

    // Waits up to timeoutMs for one byte; true when one was read. False at once when closed.
    bool ReadByte(char& out, int timeoutMs);
    // Writes all bytes; true only when open and every byte was written. Gives up once the
    // device has taken nothing for stallMs (5 s unless said; the same on Windows).
    bool Write(std::string_view bytes, int stallMs = kWriteStallMs);
    // True once a read or write found the device gone (unplugged, hung up; on Windows the
    // matching errors). It stays set until the device is closed or opened again.
    bool Lost() const {
        return lost_;
    }
    // Bytes waiting in the input queue; 0 when closed.
    int BytesQueued() const;

    // Modem lines. Nothing (or false) when closed; the results of the calls are not reported,
    // since many adapters and every pseudo-terminal refuse them.
    void SetDtr(bool on);
    void SetRts(bool on);
    bool Dsr() const;

#ifndef _WIN32
    int fd() const {
        return fd_;
    }
#endif

private:
#ifdef _WIN32
    // Sets the port's time-outs unless it holds these already.
    bool UseTimeouts(int readMs, int writeMs);

    void* handle_ = nullptr;  // the port's HANDLE; null when closed
    // The time-outs the port holds now, so a run of reads (or writes) sets them once; -1 when
    // unknown.
    int readTimeoutMs_ = -1;
    int writeTimeoutMs_ = -1;
#else
    int fd_ = -1;
#endif
    bool lost_ = false;
};

}  // namespace platform
