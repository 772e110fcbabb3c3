// A child for the process tests. Its file name is whatever the test copies it to.
//   process_probe --report FILE ARGS...  writes what it was started with to FILE, then waits
//   process_probe --child FILE           starts /bin/sleep, writes its pid to FILE, then waits
//   process_probe --main-exits FILE      starts a thread that waits, writes FILE, and ends its
//                                        main thread alone, as a process does on its way out
//   process_probe --print OUT ERR CODE   writes OUT to standard output, ERR to standard error
//                                        and ends with exit code CODE
//   process_probe --wait                 writes "ready\n" to standard output, then waits
//   process_probe --environment          writes its environment to standard output, each entry
//                                        followed by a NUL, and ends
// With HALYARD_PROBE_LOG set and not empty, whatever its arguments, it appends one line
//   NAME PID STARTTIME, then each argument after a tab
// to that file and waits: NAME is the file name it was started as, STARTTIME the kernel's clock
// tick of its creation (/proc/self/stat), which orders the starts of programs whatever order
// they run in afterwards.
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace {

// Written under a temporary name first, so the test never reads half a file.
void WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary);
        out << text;
    }
    std::rename(temporary.c_str(), path.c_str());
}

// Field 22 of /proc/self/stat, counted after the command name in parentheses.
std::string StartTime() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return field;
}

[[noreturn]] void LogStartAndWait(const char* log, int argc, char** argv) {
    const std::string self = argv[0];
    std::string line =
        self.substr(self.rfind('/') + 1) + " " + std::to_string(getpid()) + " " + StartTime();
    for (int i = 1; i < argc; ++i) {
        line += std::string("\t") + argv[i];
    }
    line += "\n";
    // One write to a file opened for appending: lines of probes started together never mix.
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        (void)!write(fd, line.data(), line.size());
        close(fd);
    }
    for (;;) {
        pause();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* log = std::getenv("HALYARD_PROBE_LOG"); log != nullptr && *log != '\0') {
        LogStartAndWait(log, argc, argv);
    }
    if (argc == 5 && std::string(argv[1]) == "--print") {
        std::fputs(argv[2], stdout);
        std::fputs(argv[3], stderr);
        return std::atoi(argv[4]);
    }
    if (argc == 2 && std::string(argv[1]) == "--environment") {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            std::fputs(*entry, stdout);
            std::fputc('\0', stdout);
        }
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--wait") {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        for (;;) {
            pause();
        }
    }
    if (argc < 3) {
        return 2;
    }
    const std::string mode = argv[1];
    const std::string file = argv[2];
    if (mode == "--report") {
        int inherited = 0;
        for (int fd = 3; fd < 1024; ++fd) {
            if (fcntl(fd, F_GETFD) != -1) {
                ++inherited;
            }
        }
        std::string text = "session_leader=" + std::to_string(getsid(0) == getpid()) + "\n";
        text += "extra_fds=" + std::to_string(inherited) + "\n";
        for (int i = 3; i < argc; ++i) {
            text += std::string("arg=") + argv[i] + "\n";
        }
        WriteFile(file, text);
    } else if (mode == "--child") {
        char sleep[] = "/bin/sleep";
        char seconds[] = "600";
        char* childArgv[] = {sleep, seconds, nullptr};
        pid_t child = -1;
        if (posix_spawn(&child, sleep, nullptr, nullptr, childArgv, environ) != 0) {
            return 3;
        }
        WriteFile(file, std::to_string(child));
    } else if (mode == "--main-exits") {
        pthread_t waiter;
        if (pthread_create(
                &waiter, nullptr,
                [](void*) -> void* {
                    for (;;) {
                        pause();
                    }
                },
                nullptr) != 0) {
            return 3;
        }
        WriteFile(file, "ready");
        pthread_exit(nullptr);
    } else {
        return 2;
    }
    for (;;) {
        pause();
    }
}
