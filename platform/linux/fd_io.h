#pragma once

#include <string_view>

#include "platform/serial_device.h"  // kWriteStallMs

// Byte-level reads and writes on non-blocking descriptors, shared by the serial device and the
// pseudo-terminal. Waits are poll() calls, so an arriving byte ends a wait at once.
namespace platform::detail {

enum class IoStatus {
    Done,      // the byte was read, or every byte written
    TimedOut,  // nothing came in time, or a write made no progress for its stall limit
    Gone,      // the device has gone: hung up (a pulled adapter, a closed pseudo-terminal
               // master), EIO, ENXIO or ENODEV
};

// Reads one byte, waiting up to timeoutMs. A descriptor that has hung up or failed still takes
// the whole timeout, so a caller looping on reads never spins.
IoStatus ReadOneByte(int fd, char& out, int timeoutMs);

// Writes every byte, waiting for room when the descriptor is full, for at most stallMs without
// progress at a time.
IoStatus WriteAllBytes(int fd, std::string_view bytes, int stallMs = kWriteStallMs);

// Sets O_NONBLOCK and FD_CLOEXEC on a descriptor; false when fcntl fails.
bool MakeNonBlockingCloexec(int fd);

}  // namespace platform::detail
