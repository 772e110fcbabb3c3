/*
 * Wraps platform::SerialDevice in three kinds of port, each with its own mutex around its device:
 * SerialPort for data, KeyLine for one modem line used as a key, and CatPort for the radio's CAT
 * link. The read, write and line helpers test that the device is open first and otherwise do
 * nothing or give false, 0 or empty, so callers may pass a closed port. A KeyLine either owns its
 * device or borrows another KeyLine's through shareFrom; a borrower reads DSR and drives its line
 * on the owner's device under the owner's mutex, always taken after its own. Reads go one byte at
 * a time with waits of at most 50 ms per byte.
 */
#include "server/serial_ports.h"

#include <cctype>

#include "server/ascii_case.h"
namespace capstan {
namespace {

// Every read of the serial layer waits at most this long for one byte.
constexpr int kReadStepMs = 50;

// Any name other than "RTS" drives DTR, so "DTR", "DTR/RTS" and unknown names all key DTR. KeyLine
// upper-cases the name first, so "rts" still means RTS.
void DriveLine(platform::SerialDevice& device, const std::string& lineName, bool keyed) {
    if (!device.IsOpen()) {
        return;
    }
    if (lineName == "RTS") {
        device.SetRts(keyed);
    } else {
        device.SetDtr(keyed);
    }
}

}  // namespace

bool OpenComHandle(platform::SerialDevice& handle, std::string_view name, int baud, int bytesize,
                   char parity, float stopbits, std::string* why) {
    platform::LineSettings settings;
    settings.baud = baud;
    settings.bytesize = bytesize;
    // Upper-cased so that 'e' and 'E' reach the platform layer as the same parity.
    settings.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parity)));
    settings.stopbits = stopbits;
    if (handle.Open(name, settings, why)) {
        return true;
    }
    // A failed Open leaves the handle closed, so IsOpen reports false afterwards.
    handle.Close();
    return false;
}

void CloseComHandle(platform::SerialDevice& handle) {
    handle.Close();
}

bool IsHandleOpen(const platform::SerialDevice& handle) {
    return handle.IsOpen();
}

// Returns the bytes before the terminator, without it. The idle count resets with each byte, so
// only a silence ends the read: with a 500 ms limit, ten empty 50 ms steps in a row. A limit of 0
// or less returns empty at once.
std::string ReadUntil(platform::SerialDevice& handle, char terminator, int idleLimitMs) {
    std::string result;
    if (!handle.IsOpen()) {
        return result;
    }
    int idle = 0;
    while (idleLimitMs > 0) {
        char c = 0;
        if (!handle.ReadByte(c, kReadStepMs)) {
            idle += kReadStepMs;
            if (idle >= idleLimitMs) {
                break;
            }
            continue;
        }
        if (c == terminator) {
            break;
        }
        result.push_back(c);
        idle = 0;
    }
    return result;
}

bool WriteAll(platform::SerialDevice& handle, std::string_view bytes) {
    return handle.IsOpen() && handle.Write(bytes);
}

bool ReadDsr(const platform::SerialDevice& handle) {
    return handle.IsOpen() && handle.Dsr();
}

int BytesQueued(const platform::SerialDevice& handle) {
    return handle.IsOpen() ? handle.BytesQueued() : 0;
}

void SetDtr(platform::SerialDevice& handle, bool on) {
    if (handle.IsOpen()) {
        handle.SetDtr(on);
    }
}

void SetRts(platform::SerialDevice& handle, bool on) {
    if (handle.IsOpen()) {
        handle.SetRts(on);
    }
}

bool SerialPort::Open(std::string_view name, int baud, int bytesize, char parity, float stopbits,
                      std::string* why) {
    std::lock_guard lock(mutex);
    return OpenComHandle(handle, name, baud, bytesize, parity, stopbits, why);
}

void SerialPort::Close() {
    std::lock_guard lock(mutex);
    CloseComHandle(handle);
}

bool SerialPort::IsOpen() {
    std::lock_guard lock(mutex);
    return handle.IsOpen();
}

// Only empty steps use up the budget: with 100 ms it gives up after two empty 50 ms steps, while
// steadily arriving bytes keep it reading until maxBytes. On a closed handle the loop spends the
// budget without waiting. The mutex is held throughout, so a Write on the same port waits for the
// read to end.
std::string SerialPort::ReadAvailable(int maxBytes, int budgetMs) {
    std::string result;
    if (maxBytes <= 0) {
        return result;
    }
    std::lock_guard lock(mutex);
    int spent = 0;
    while (spent < budgetMs) {
        char c = 0;
        if (handle.IsOpen() && handle.ReadByte(c, kReadStepMs)) {
            result.push_back(c);
        } else {
            spent += kReadStepMs;
        }
        if (static_cast<int>(result.size()) >= maxBytes) {
            break;
        }
    }
    return result;
}

bool SerialPort::Write(std::string_view bytes) {
    std::lock_guard lock(mutex);
    return WriteAll(handle, bytes);
}

bool KeyLine::Open(std::string_view name, int baud, int bytesize, char parity, float stopbits,
                   std::string_view lineName, std::string* why) {
    std::lock_guard lock(mutex);
    // Reopening drops any share, so a line that borrowed a device becomes an owner of its own.
    ownsHandle = true;
    shareFrom.reset();
    line = UpperCased(lineName);
    keyed = false;
    keyedBy = kNobody;
    return OpenComHandle(handle, name, baud, bytesize, parity, stopbits, why);
}

void KeyLine::ShareHandle(std::shared_ptr<KeyLine> owner, std::string_view lineName) {
    std::lock_guard lock(mutex);
    if (owner && owner.get() != this) {
        // Held until the owner's lock below is released: `owner` may be the last reference to
        // the line whose mutex that lock holds.
        const std::shared_ptr<KeyLine> asked = owner;
        // Lock order is always sharer before owner.
        std::lock_guard ownerLock(asked->mutex);
        // When the asked-for owner itself borrows, its owner is taken instead, so a sharer is
        // always at most one step from the device.
        if (!asked->ownsHandle && asked->shareFrom) {
            owner = asked->shareFrom;
        }
    }
    // Can also happen after following the owner's own shareFrom back to this line.
    if (owner.get() == this) {
        owner.reset();  // a line cannot share its own device
    }
    ownsHandle = false;
    shareFrom = std::move(owner);
    line = UpperCased(lineName);
    keyed = false;
    keyedBy = kNobody;
}

// The caller holds this line's mutex. A borrower whose owner is gone drives nothing.
void KeyLine::DriveLocked(bool on) {
    if (ownsHandle) {
        DriveLine(handle, line, on);
        return;
    }
    if (shareFrom) {
        std::lock_guard ownerLock(shareFrom->mutex);
        DriveLine(shareFrom->handle, line, on);
    }
}

void KeyLine::SetKeyed(bool on, std::uint64_t by) {
    std::lock_guard lock(mutex);
    keyed = on;
    keyedBy = by;
    DriveLocked(on);
}

// Releases only when the same number keyed the line, so a caller cannot unkey a keying made by
// someone else; true when it released.
bool KeyLine::ReleaseIfKeyedBy(std::uint64_t by) {
    std::lock_guard lock(mutex);
    if (!keyed || keyedBy != by) {
        return false;
    }
    keyed = false;
    keyedBy = kNobody;
    DriveLocked(false);
    return true;
}

bool KeyLine::Dsr() {
    std::lock_guard lock(mutex);
    if (ownsHandle) {
        return ReadDsr(handle);
    }
    if (shareFrom) {
        std::lock_guard ownerLock(shareFrom->mutex);
        return ReadDsr(shareFrom->handle);
    }
    return false;
}

// A borrower only lets go of its owner, whose device stays open. An owner closes the device, after
// which a borrower's keying does nothing, since DriveLine skips a closed device.
void KeyLine::Close() {
    std::lock_guard lock(mutex);
    if (ownsHandle) {
        CloseComHandle(handle);
    }
    shareFrom.reset();
    keyed = false;
    keyedBy = kNobody;
}

bool CatPort::Open(std::string_view portName, int portBaud, int portBytesize, char portParity,
                   float portStopbits, std::string* why) {
    std::lock_guard lock(mutex);
    // The same settings on an open port return true without reopening, so repeating a request
    // keeps the link up. The float stop bits are compared exactly.
    if (handle.IsOpen() && name == portName && baud == portBaud && bytesize == portBytesize &&
        parity == portParity && stopbits == portStopbits) {
        return true;
    }
    if (!OpenComHandle(handle, portName, portBaud, portBytesize, portParity, portStopbits, why)) {
        return false;
    }
    // The settings are recorded only after a successful open.
    name = std::string(portName);
    baud = portBaud;
    bytesize = portBytesize;
    parity = portParity;
    stopbits = portStopbits;
    return true;
}

// After Close the handle is shut, so the next Open always reopens, whatever settings it is given.
void CatPort::Close() {
    std::lock_guard lock(mutex);
    CloseComHandle(handle);
    name.clear();
    baud = 0;
    bytesize = 0;
}

bool CatPort::IsOpen() {
    std::lock_guard lock(mutex);
    return handle.IsOpen();
}

std::shared_ptr<SerialPort> MakeSerialPort() {
    return std::make_shared<SerialPort>();
}

std::shared_ptr<KeyLine> MakeKeyLine() {
    return std::make_shared<KeyLine>();
}

}  // namespace capstan
