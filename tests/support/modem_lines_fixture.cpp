/*
 * Reads and writes the same flock-guarded state file the modem shim keeps for a pseudo-terminal
 * slave, so a test sees the DTR and RTS a program drives and can raise the DSR it reads.
 * ModemLines maps the slave path to its file once, at construction. Every later read or update
 * then opens the file, takes an exclusive lock and closes it again, so each call sees what other
 * processes wrote in between. The waits poll that file.
 */
#include "tests/support/modem_lines_fixture.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace testsupport {
namespace {

// The slave majors and the minors per major match the shim's numbering, so both sides name the
// same pts-N file.
constexpr unsigned kPtsFirstMajor = 136;  // as in the shim
constexpr unsigned kPtsLastMajor = 143;
constexpr unsigned kPtsPerMajor = 256;
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// The state file open and locked, as the shim holds it.
class LockedState {
public:
    explicit LockedState(const std::string& path)
        : fd_(path.empty() ? -1 : open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        // Retries the lock only after an interrupting signal; on any other error the file is used
        // unlocked.
        while (fd_ >= 0 && flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~LockedState() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    LockedState(const LockedState&) = delete;
    LockedState& operator=(const LockedState&) = delete;

    int Read() const {
        char text[32] = {};
        const ssize_t n = fd_ < 0 ? -1 : pread(fd_, text, sizeof text - 1, 0);
        // A missing or empty file reads as 0, all lines low; one byte is held back so the text
        // stays terminated.
        return n > 0 ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
    }
    void Write(int bits) {
        const std::string text = std::to_string(bits) + "\n";
        // Truncates first, so a shorter number leaves no digits of a longer one behind.
        if (fd_ < 0 || ftruncate(fd_, 0) != 0) {
            return;
        }
        (void)!pwrite(fd_, text.data(), text.size(), 0);
    }

private:
    int fd_;
};

std::string StatePathFor(const std::string& slavePath) {
    const std::string dir = ModemStateDir();
    struct stat st {};
    if (dir.empty() || stat(slavePath.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
        return {};
    }
    const unsigned majorNumber = major(st.st_rdev);
    if (majorNumber < kPtsFirstMajor || majorNumber > kPtsLastMajor) {
        return {};
    }
    // For major 137 and minor 5: (137 - 136) * 256 + 5 = 261, so the file is pts-261.
    const unsigned number = (majorNumber - kPtsFirstMajor) * kPtsPerMajor + minor(st.st_rdev);
    return dir + "/pts-" + std::to_string(number);
}

}  // namespace

std::string ModemShimPath() {
    return HALYARD_MODEM_SHIM_PATH;
}

std::string ModemStateDir() {
    const char* dir = std::getenv("HALYARD_MODEM_DIR");
    return dir ? dir : "";
}

bool ModemShimActive() {
    // The symbol lookup checks that the shim is really loaded into this process, not only that the
    // folder is set.
    return !ModemStateDir().empty() && dlsym(RTLD_DEFAULT, "halyard_modem_shim_loaded") != nullptr;
}

ModemLines::ModemLines(const std::string& slavePath) : statePath_(StatePathFor(slavePath)) {
    Reset();
}

void ModemLines::Reset(int bits) {
    Update([bits](int) { return bits; });
}

int ModemLines::Bits() const {
    return LockedState(statePath_).Read();
}

bool ModemLines::Dtr() const {
    return (Bits() & TIOCM_DTR) != 0;
}

bool ModemLines::Rts() const {
    return (Bits() & TIOCM_RTS) != 0;
}

bool ModemLines::Dsr() const {
    return (Bits() & TIOCM_DSR) != 0;
}

void ModemLines::SetDsr(bool on) {
    Update([on](int bits) { return on ? bits | TIOCM_DSR : bits & ~TIOCM_DSR; });
}

bool ModemLines::WaitUntil(const std::function<bool(int bits)>& condition,
                           std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition(Bits())) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool ModemLines::WaitForDtr(bool on, std::chrono::milliseconds timeout) const {
    return WaitUntil([on](int bits) { return ((bits & TIOCM_DTR) != 0) == on; }, timeout);
}

bool ModemLines::WaitForRts(bool on, std::chrono::milliseconds timeout) const {
    return WaitUntil([on](int bits) { return ((bits & TIOCM_RTS) != 0) == on; }, timeout);
}

void ModemLines::Update(const std::function<int(int)>& change) {
    LockedState state(statePath_);
    state.Write(change(state.Read()));
}

}  // namespace testsupport
