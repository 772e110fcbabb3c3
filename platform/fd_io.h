#pragma once

#include <string_view>

// Byte-level reads and writes on non-blocking descriptors, shared by the serial device and the
// pseudo-terminal. Waits are poll() calls, so an arriving byte ends a wait at once.
namespace platform::detail {

// How long a write may make no progress before it gives up. A port without flow control always
// drains, so a stall this long means the other end is gone or wedged.
inline constexpr int kWriteStallMs = 5000;

// Reads one byte, waiting up to timeoutMs. A descriptor that has hung up or failed still takes
// the whole timeout, so a caller looping on reads never spins.
bool ReadOneByte(int fd, char& out, int timeoutMs);

// Writes every byte, waiting for room when the descriptor is full; true only when all went.
bool WriteAllBytes(int fd, std::string_view bytes);

// Sets O_NONBLOCK and FD_CLOEXEC on a descriptor; false when fcntl fails.
bool MakeNonBlockingCloexec(int fd);

}  // namespace platform::detail
