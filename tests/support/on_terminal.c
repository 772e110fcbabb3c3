/* on_terminal TTY PROGRAM [ARG...]: runs PROGRAM with the terminal TTY as its controlling
 * terminal, the way a program started from a console has one. Started as a session leader
 * without a terminal (platform::ChildProcess starts every child in a session of its own), it
 * takes TTY as its controlling terminal and becomes PROGRAM; its standard descriptors stay as
 * they were given. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: on_terminal TTY PROGRAM [ARG...]\n");
        return 127;
    }
    if (getsid(0) != getpid()) {
        setsid();
    }
    const int fd = open(argv[1], O_RDWR);
    if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) {
        perror("on_terminal");
        return 126;
    }
    close(fd);
    execv(argv[2], argv + 2);
    perror("on_terminal");
    return 127;
}
