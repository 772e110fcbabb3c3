#include "platform/serial_device.h"

#include <windows.h>

#include <chrono>
#include <climits>
#include <utility>

#include "platform/serial_port_guard.h"
#include "platform/system_error.h"
#include "platform/win32/dcb_settings.h"

namespace platform {
namespace {

// Read time-out right after an open, until the first read sets its own. Writes give up after
// kWriteStallMs without progress from the open on.
constexpr int kOpenReadTimeoutMs = 200;

HANDLE Native(void* handle) {
    return static_cast<HANDLE>(handle);
}

// Each byte of the name becomes one wide character, so any name the caller can spell opens.
std::wstring WidePath(const std::string& path) {
    std::wstring wide;
    wide.reserve(path.size());
    for (const char c : path) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

void DropModemLines(HANDLE handle) {
    (void)EscapeCommFunction(handle, CLRDTR);
    (void)EscapeCommFunction(handle, CLRRTS);
}

// The reason an open failed, in the words a user needs.
std::string OpenErrorText(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "no such device";
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return "busy or access denied: another program may have the port open";
        default:
            return SystemErrorText(static_cast<int>(error));
    }
}

bool Fail(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
}

// Errors of a read or write that mean the port itself has gone (a USB adapter pulled out, a
// radio switched off with its USB port).
bool MeansGone(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_INVALID_HANDLE:
        case ERROR_BAD_COMMAND:
        case ERROR_NOT_READY:
        case ERROR_GEN_FAILURE:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_DEVICE_REMOVED:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string SerialDevicePath(std::string_view name) {
    return "\\\\.\\" + std::string(name);
}

SerialDevice::~SerialDevice() {
    Close();
}

SerialDevice::SerialDevice(SerialDevice&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      readTimeoutMs_(std::exchange(other.readTimeoutMs_, -1)),
      writeTimeoutMs_(std::exchange(other.writeTimeoutMs_, -1)),
      lost_(std::exchange(other.lost_, false)) {}

SerialDevice& SerialDevice::operator=(SerialDevice&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        readTimeoutMs_ = std::exchange(other.readTimeoutMs_, -1);
        writeTimeoutMs_ = std::exchange(other.writeTimeoutMs_, -1);
        lost_ = std::exchange(other.lost_, false);
    }
    return *this;
}

bool SerialDevice::Open(std::string_view name, const LineSettings& settings, std::string* why) {
    Close();
    if (std::string refusal = PortNameRefusal(name); !refusal.empty()) {
        return Fail(why, std::move(refusal));
    }
    const std::wstring path = WidePath(SerialDevicePath(name));
    // No sharing: a port in use by anyone else does not open.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Fail(why, OpenErrorText(GetLastError()));
    }
    // Both lines low before anything else: a keying line must not key while it is set up.
    DropModemLines(handle);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return Fail(why, "refused: not a serial port");
    }
    if (!ApplyLineSettings(settings, dcb) || !SetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return Fail(why, "the device refused the line settings");
    }
    handle_ = handle;
    readTimeoutMs_ = -1;
    writeTimeoutMs_ = -1;
    (void)UseTimeouts(kOpenReadTimeoutMs, kWriteStallMs);
    (void)PurgeComm(handle, PURGE_TXCLEAR | PURGE_RXCLEAR);
    return true;
}

void SerialDevice::Close() {
    lost_ = false;
    if (handle_ == nullptr) {
        return;
    }
    DropModemLines(Native(handle_));
    CloseHandle(Native(handle_));
    handle_ = nullptr;
    readTimeoutMs_ = -1;
    writeTimeoutMs_ = -1;
}

bool SerialDevice::UseTimeouts(int readMs, int writeMs) {
    if (readMs == readTimeoutMs_ && writeMs == writeTimeoutMs_) {
        return true;
    }
    COMMTIMEOUTS timeouts{};
    if (readMs == 0) {
        // All zeros would wait for ever; this returns at once with what is there.
        timeouts.ReadIntervalTimeout = MAXDWORD;
    } else {
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(readMs);
    }
    // A write waits at most this long in one call; Write goes on while each call makes progress.
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(writeMs);
    if (!SetCommTimeouts(Native(handle_), &timeouts)) {
        readTimeoutMs_ = -1;
        writeTimeoutMs_ = -1;
        return false;
    }
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    return true;
}

bool SerialDevice::ReadByte(char& out, int timeoutMs) {
    if (handle_ == nullptr) {
        return false;
    }
    const int wait = timeoutMs > 0 ? timeoutMs : 0;
    const auto start = std::chrono::steady_clock::now();
    (void)UseTimeouts(wait, writeTimeoutMs_ > 0 ? writeTimeoutMs_ : kWriteStallMs);
    DWORD count = 0;
    if (ReadFile(Native(handle_), &out, 1, &count, nullptr)) {
        if (count == 1) {
            return true;
        }
    } else if (MeansGone(GetLastError())) {
        lost_ = true;
    }
    // A port that fails at once (an adapter pulled out) still takes the whole time-out, so a
    // caller looping on reads never spins.
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
    if (spent < wait) {
        Sleep(static_cast<DWORD>(wait - spent));
    }
    return false;
}

bool SerialDevice::Write(std::string_view bytes, int stallMs) {
    if (handle_ == nullptr) {
        return false;
    }
    (void)UseTimeouts(readTimeoutMs_ >= 0 ? readTimeoutMs_ : kOpenReadTimeoutMs,
                      stallMs > 0 ? stallMs : 1);
    // Each call waits at most stallMs; one that took some bytes made progress, so the rest
    // gets another call. A call that took nothing ends the write.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t rest = bytes.size() - done;
        const DWORD length = rest > MAXDWORD ? MAXDWORD : static_cast<DWORD>(rest);
        DWORD written = 0;
        if (!WriteFile(Native(handle_), bytes.data() + done, length, &written, nullptr)) {
            if (MeansGone(GetLastError())) {
                lost_ = true;
            }
            return false;
        }
        if (written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

int SerialDevice::BytesQueued() const {
    if (handle_ == nullptr) {
        return 0;
    }
    // Also clears the port's error state, which halts reads on a driver set to abort on errors.
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(Native(handle_), &errors, &status)) {
        return 0;
    }
    return status.cbInQue > INT_MAX ? INT_MAX : static_cast<int>(status.cbInQue);
}

void SerialDevice::SetDtr(bool on) {
    if (handle_ != nullptr) {
        (void)EscapeCommFunction(Native(handle_), on ? SETDTR : CLRDTR);
    }
}

void SerialDevice::SetRts(bool on) {
    if (handle_ != nullptr) {
        (void)EscapeCommFunction(Native(handle_), on ? SETRTS : CLRRTS);
    }
}

bool SerialDevice::Dsr() const {
    if (handle_ == nullptr) {
        return false;
    }
    DWORD status = 0;
    return GetCommModemStatus(Native(handle_), &status) && (status & MS_DSR_ON) != 0;
}

}  // namespace platform
