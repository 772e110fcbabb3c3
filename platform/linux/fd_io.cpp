#include "platform/linux/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform::detail {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Sleeps out the rest of a read's timeout on a descriptor that can no longer deliver bytes.
void WaitOut(Clock::time_point deadline) {
    int left = MillisecondsLeft(deadline);
    while (left > 0) {
        poll(nullptr, 0, left);
        left = MillisecondsLeft(deadline);
    }
}

// Errors that mean the device itself is no longer there (or no longer usable at all).
bool MeansGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
}

constexpr short kHangUp = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

IoStatus ReadOneByte(int fd, char& out, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    bool hungUp = false;
    for (;;) {
        const ssize_t n = read(fd, &out, 1);
        if (n == 1) {
            return IoStatus::Done;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A terminal in raw mode reads 0 only once it has been hung up.
        if (n == 0 || MeansGone(errno)) {
            WaitOut(deadline);
            return IoStatus::Gone;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            WaitOut(deadline);
            return IoStatus::TimedOut;
        }
        if (hungUp) {
            // poll said hang-up and still nothing to read: never spin on it.
            WaitOut(deadline);
            return IoStatus::Gone;
        }
        const int left = MillisecondsLeft(deadline);
        if (left == 0) {
            return IoStatus::TimedOut;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, left);
        if (r < 0 && errno != EINTR) {
            WaitOut(deadline);
            return IoStatus::TimedOut;
        }
        if (r > 0 && (p.revents & POLLIN) == 0) {
            if ((p.revents & kHangUp) == 0) {
                WaitOut(deadline);
                return IoStatus::TimedOut;
            }
            // A hang-up without data: the next read tells (0 or EIO).
            hungUp = true;
        }
    }
}

IoStatus WriteAllBytes(int fd, std::string_view bytes, int stallMs) {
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
            const int r = poll(&p, 1, stallMs > 0 ? stallMs : 0);
            if (r == 0) {
                return IoStatus::TimedOut;
            }
            if (r < 0 && errno != EINTR) {
                return IoStatus::TimedOut;
            }
            if (r > 0 && (p.revents & POLLOUT) == 0) {
                return (p.revents & kHangUp) != 0 ? IoStatus::Gone : IoStatus::TimedOut;
            }
            continue;
        }
        return n < 0 && MeansGone(errno) ? IoStatus::Gone : IoStatus::TimedOut;
    }
    return IoStatus::Done;
}

bool MakeNonBlockingCloexec(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        return false;
    }
    const int fdFlags = fcntl(fd, F_GETFD);
    return fdFlags >= 0 && fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) == 0;
}

}  // namespace platform::detail
