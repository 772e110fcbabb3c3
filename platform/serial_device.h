#pragma once

#include <string>
#include <string_view>

namespace platform {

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
// flock; on Windows a handle without sharing). Move-only; the destructor closes it as Close()
// does.
class SerialDevice {
public:
    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(SerialDevice&& other) noexcept;
    SerialDevice& operator=(SerialDevice&& other) noexcept;
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Closes an open device first. On success DTR and RTS are low and both buffers are empty.
    // Any baud rate is accepted (rates outside the standard table use BOTHER).
    bool Open(std::string_view name, const LineSettings& settings);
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
    // Writes all bytes; true only when open and every byte was written.
    bool Write(std::string_view bytes);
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
    void* handle_ = nullptr;  // the port's HANDLE; null when closed
    // The read time-out the port holds now, so a run of reads sets it once; -1 until the first
    // read after an open.
    int readTimeoutMs_ = -1;
#else
    int fd_ = -1;
#endif
};

}  // namespace platform
