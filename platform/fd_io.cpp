/*
 * Reads single bytes and writes whole buffers on non-blocking descriptors, waiting with poll
 * between attempts. ReadOneByte fixes one steady-clock deadline per call, so retries after EINTR
 * or a poll wake-up never stretch the timeout, and a descriptor that can no longer deliver bytes
 * sleeps out the rest in WaitOut. WriteAllBytes has no overall deadline, only a stall limit on
 * each wait for room.
 */
#include "platform/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform::detail {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    // Rounds up, so a deadline 0.3 ms away still gives 1 ms instead of 0, which poll would treat
    // as no wait; a passed deadline gives 0.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Sleeps out the rest of a read's timeout on a descriptor that can no longer deliver bytes.
bool WaitOut(Clock::time_point deadline) {
    int left = MillisecondsLeft(deadline);
    while (left > 0) {
        // poll with no descriptors serves as a millisecond sleep; it can return early on a signal,
        // so the loop measures again.
        poll(nullptr, 0, left);
        left = MillisecondsLeft(deadline);
    }
    return false;
}

}  // namespace

bool ReadOneByte(int fd, char& out, int timeoutMs) {
    // A negative timeout counts as zero: one read is tried, and on EAGAIN the next check finds no
    // time left and returns false.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        const ssize_t n = read(fd, &out, 1);
        if (n == 1) {
            return true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 is end of file, and any error other than EAGAIN means no byte will come, so
        // both sleep out the timeout.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            return WaitOut(deadline);
        }
        const int left = MillisecondsLeft(deadline);
        if (left == 0) {
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, left);
        if (r < 0 && errno != EINTR) {
            return WaitOut(deadline);
        }
        if (r > 0 && (p.revents & POLLIN) == 0) {
            return WaitOut(deadline);  // hang-up or error without data
        }
    }
}

bool WriteAllBytes(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            // kWriteStallMs bounds each wait for room, not the whole write, so a port taking a few
            // bytes at a time may take longer in total.
            const int r = poll(&p, 1, kWriteStallMs);
            if (r == 0) {
                return false;
            }
            if (r < 0 && errno != EINTR) {
                return false;
            }
            if (r > 0 && (p.revents & POLLOUT) == 0) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

bool MakeNonBlockingCloexec(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    // O_NONBLOCK is added to the status flags already set; FD_CLOEXEC is a separate descriptor
    // flag, read and set with F_GETFD and F_SETFD.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        return false;
    }
    const int fdFlags = fcntl(fd, F_GETFD);
    return fdFlags >= 0 && fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) == 0;
}

}  // namespace platform::detail
