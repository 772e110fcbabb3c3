#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/serial_device.h"

namespace capstan {

// The primitives below work on the device of any holder (its "handle"). They take no lock:
// callers make sure a device is not closed while another thread uses it.

// Closes an open device, then opens the port with fixed settings and no flow control; DTR and
// RTS are low and both buffers empty afterwards. False (and closed) when the open fails, with
// the reason in `why` when given.
bool OpenComHandle(platform::SerialDevice& handle, std::string_view name, int baud, int bytesize,
                   char parity, float stopbits, std::string* why = nullptr);
// Clears DTR and RTS and closes; nothing when closed.
void CloseComHandle(platform::SerialDevice& handle);
bool IsHandleOpen(const platform::SerialDevice& handle);
// Bytes up to the terminator (not kept), or what has arrived once idleLimitMs pass without a
// new byte. Empty for a closed device.
std::string ReadUntil(platform::SerialDevice& handle, char terminator, int idleLimitMs);
// True only when the device is open and every byte was written.
bool WriteAll(platform::SerialDevice& handle, std::string_view bytes);
bool ReadDsr(const platform::SerialDevice& handle);
int BytesQueued(const platform::SerialDevice& handle);
void SetDtr(platform::SerialDevice& handle, bool on);
void SetRts(platform::SerialDevice& handle, bool on);

// A bare device without a lock: one relay thread alone uses it.
struct ComHandle {
    platform::SerialDevice handle;
};

// A data port (WinKey keyer, FSK) whose every operation is serialised by its own mutex.
class SerialPort {
public:
    bool Open(std::string_view name, int baud, int bytesize, char parity, float stopbits,
              std::string* why = nullptr);
    void Close();
    bool IsOpen();
    // Reads up to maxBytes, one byte at a time. Only empty 50 ms reads count against the
    // budget, so bytes that keep arriving are read up to maxBytes.
    std::string ReadAvailable(int maxBytes, int budgetMs);
    bool Write(std::string_view bytes);

    platform::SerialDevice handle;
    std::mutex mutex;
};

// A PTT or CW keying line: DTR or RTS of a port it owns, or of the port of another line it
// shares. A sharing line holds its owner alive and takes the owner's mutex while it drives
// the owner's device, so the owner can never close that device underneath it.
class KeyLine {
public:
    // Who keys a line: a client connection's number (1 and up), or kNobody for anyone else
    // (the relays).
    static constexpr std::uint64_t kNobody = 0;

    bool Open(std::string_view name, int baud, int bytesize, char parity, float stopbits,
              std::string_view lineName, std::string* why = nullptr);
    // Uses the owner's device from now on (the owner's own owner, when the owner shares too).
    void ShareHandle(std::shared_ptr<KeyLine> owner, std::string_view lineName);
    // "RTS" keys RTS; any other line name keys DTR. The line remembers its state and who set
    // it last.
    void SetKeyed(bool on, std::uint64_t by = kNobody);
    // Releases the line when it is keyed and `by` keyed it last (no one has set it since);
    // true when it did.
    bool ReleaseIfKeyedBy(std::uint64_t by);
    // DSR of the device this line uses (the owner's when sharing).
    bool Dsr();
    // An owning line releases both modem lines and closes; a sharing line only lets go.
    void Close();

    platform::SerialDevice handle;
    std::shared_ptr<KeyLine> shareFrom;
    bool ownsHandle = true;
    std::string line = "DTR";
    // The last SetKeyed: its state and its caller.
    bool keyed = false;
    std::uint64_t keyedBy = kNobody;
    std::mutex mutex;

private:
    void DriveLocked(bool on);
};

// The radio's CAT port. Its mutex is the CAT mutex: held for each whole radio exchange.
class CatPort {
public:
    // Keeps an open port whose recorded name and settings all match (true, nothing touched);
    // otherwise reopens and, on success, records the name and settings. A failure closes the
    // port and gives the reason in `why` when given.
    bool Open(std::string_view portName, int portBaud, int portBytesize, char portParity,
              float portStopbits, std::string* why = nullptr);
    void Close();
    bool IsOpen();

    platform::SerialDevice handle;
    std::mutex mutex;
    std::string name;
    int baud = 0;
    int bytesize = 0;
    char parity = 'N';
    float stopbits = 1.0f;
};

std::shared_ptr<SerialPort> MakeSerialPort();
std::shared_ptr<KeyLine> MakeKeyLine();

}  // namespace capstan
