/* Modem lines for pseudo-terminals, preloaded into tests and the programs they start.
 *
 * A pseudo-terminal refuses TIOCMBIS, TIOCMBIC, TIOCMSET and TIOCMGET (ENOTTY), so a test
 * could never see the DTR and RTS that Capstan drives or hand it a DSR. This library wraps
 * the exported ioctl symbol: on a pseudo-terminal slave, and only while HALYARD_MODEM_DIR is
 * set, those four requests work on a small state file $HALYARD_MODEM_DIR/pts-N instead (N is
 * the slave's number). The file holds the TIOCM_* bitmask as decimal text and is changed
 * under flock, so a test in another process can read the outputs and set the inputs. Every
 * other call goes to the real ioctl. glibc's own termios functions do not come through here.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

typedef int (*IoctlFunction)(int, unsigned long, ...);

/* The lines a program drives; the others (DSR, CTS, CD, RI) belong to the far end. */
enum { kOutputLines = TIOCM_DTR | TIOCM_RTS };

/* Unix98 pseudo-terminal slaves: majors 136 to 143. */
enum { kPtsFirstMajor = 136, kPtsLastMajor = 143, kPtsPerMajor = 256 };

/* Lets a test ask whether the shim is really loaded. */
int halyard_modem_shim_loaded(void) {
    return 1;
}

static IoctlFunction RealIoctl(void) {
    static IoctlFunction real;
    IoctlFunction found = __atomic_load_n(&real, __ATOMIC_ACQUIRE);
    if (found == NULL) {
        found = (IoctlFunction)dlsym(RTLD_NEXT, "ioctl");
        __atomic_store_n(&real, found, __ATOMIC_RELEASE);
    }
    return found;
}

static int PtsNumber(int fd, unsigned* number) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        return 0;
    }
    unsigned major_number = major(st.st_rdev);
    if (major_number < kPtsFirstMajor || major_number > kPtsLastMajor) {
        return 0;
    }
    *number = (major_number - kPtsFirstMajor) * kPtsPerMajor + minor(st.st_rdev);
    return 1;
}

static int ReadState(int fd) {
    char text[32];
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) {
        return 0;
    }
    text[n] = '\0';
    return (int)strtol(text, NULL, 10);
}

static void WriteState(int fd, int bits) {
    char text[32];
    int length = snprintf(text, sizeof text, "%d\n", bits);
    if (ftruncate(fd, 0) != 0) {
        return;
    }
    if (pwrite(fd, text, (size_t)length, 0) != length) {
        return;
    }
}

/* 1 when the request was emulated (result in *result), 0 to pass it on. */
static int Emulate(int fd, unsigned long request, int* arg, int* result) {
    if (request != TIOCMBIS && request != TIOCMBIC && request != TIOCMSET && request != TIOCMGET) {
        return 0;
    }
    const char* dir = getenv("HALYARD_MODEM_DIR");
    unsigned number = 0;
    if (dir == NULL || dir[0] == '\0' || !PtsNumber(fd, &number)) {
        return 0;
    }
    if (arg == NULL) {
        errno = EFAULT;
        *result = -1;
        return 1;
    }
    char path[4096];
    snprintf(path, sizeof path, "%s/pts-%u", dir, number);
    int state_fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (state_fd < 0) {
        *result = -1;
        return 1;
    }
    while (flock(state_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    int bits = ReadState(state_fd);
    int updated = bits;
    if (request == TIOCMBIS) {
        updated = bits | (*arg & kOutputLines);
    } else if (request == TIOCMBIC) {
        updated = bits & ~(*arg & kOutputLines);
    } else if (request == TIOCMSET) {
        updated = (bits & ~kOutputLines) | (*arg & kOutputLines);
    } else {
        *arg = bits;
    }
    if (updated != bits) {
        WriteState(state_fd, updated);
    }
    close(state_fd); /* releases the lock */
    *result = 0;
    return 1;
}

int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);

    int saved_errno = errno;
    int result = 0;
    if (Emulate(fd, request, (int*)arg, &result)) {
        if (result == 0) {
            errno = saved_errno;
        }
        return result;
    }
    errno = saved_errno;
    IoctlFunction real = RealIoctl();
    if (real == NULL) {
        errno = ENOSYS;
        return -1;
    }
    return real(fd, request, arg);
}
