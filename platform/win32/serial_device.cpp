#include "platform/serial_device.h"

#include <windows.h>

#include <chrono>
#include <climits>
#include <utility>

#include "platform/win32/dcb_settings.h"

namespace platform {
namespace {

// Time-outs right after an open, until the first read sets its own: reads wait up to 200 ms,
// writes up to 500 ms.
constexpr DWORD kOpenReadTimeoutMs = 200;
constexpr DWORD kOpenWriteTimeoutMs = 500;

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

}  // namespace

std::string SerialDevicePath(std::string_view name) {
    return "\\\\.\\" + std::string(name);
}

SerialDevice::~SerialDevice() {
    Close();
}

SerialDevice::SerialDevice(SerialDevice&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      readTimeoutMs_(std::exchange(other.readTimeoutMs_, -1)) {}

SerialDevice& SerialDevice::operator=(SerialDevice&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        readTimeoutMs_ = std::exchange(other.readTimeoutMs_, -1);
    }
    return *this;
}

bool SerialDevice::Open(std::string_view name, const LineSettings& settings) {
    Close();
    const std::wstring path = WidePath(SerialDevicePath(name));
    // No sharing: a port in use by anyone else does not open.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Both lines low before anything else: a keying line must not key while it is set up.
    DropModemLines(handle);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle, &dcb) || !ApplyLineSettings(settings, dcb) ||
        !SetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return false;
    }
    COMMTIMEOUTS timeouts{};
    timeouts.ReadTotalTimeoutConstant = kOpenReadTimeoutMs;
    timeouts.WriteTotalTimeoutConstant = kOpenWriteTimeoutMs;
    (void)SetCommTimeouts(handle, &timeouts);
    (void)PurgeComm(handle, PURGE_TXCLEAR | PURGE_RXCLEAR);
    handle_ = handle;
    readTimeoutMs_ = -1;
    return true;
}

void SerialDevice::Close() {
    if (handle_ == nullptr) {
        return;
    }
    DropModemLines(Native(handle_));
    CloseHandle(Native(handle_));
    handle_ = nullptr;
    readTimeoutMs_ = -1;
}

bool SerialDevice::ReadByte(char& out, int timeoutMs) {
    if (handle_ == nullptr) {
        return false;
    }
    const int wait = timeoutMs > 0 ? timeoutMs : 0;
    const auto start = std::chrono::steady_clock::now();
    if (wait != readTimeoutMs_) {
        // Write time-outs 0: from the first read on, a write waits as long as it needs.
        COMMTIMEOUTS timeouts{};
        if (wait == 0) {
            // All zeros would wait for ever; this returns at once with what is there.
            timeouts.ReadIntervalTimeout = MAXDWORD;
        } else {
            timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(wait);
        }
        readTimeoutMs_ = SetCommTimeouts(Native(handle_), &timeouts) ? wait : -1;
    }
    DWORD count = 0;
    if (ReadFile(Native(handle_), &out, 1, &count, nullptr) && count == 1) {
        return true;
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

bool SerialDevice::Write(std::string_view bytes) {
    if (handle_ == nullptr || bytes.size() > MAXDWORD) {
        return false;
    }
    DWORD written = 0;
    const DWORD length = static_cast<DWORD>(bytes.size());
    return WriteFile(Native(handle_), bytes.data(), length, &written, nullptr) && written == length;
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
