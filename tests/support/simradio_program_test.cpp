// The standalone simradio program, started as a user would start it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/serial_device.h"

extern char** environ;

namespace {

// A child process with its standard output on a pipe.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) {
            close(out_);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pid_ > 0; }

    // Standard output up to the first line feed (without it), or up to its end.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (Readable() && read(out_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    std::string ReadAll() {
        std::string text;
        char c = 0;
        while (Readable() && read(out_, &c, 1) == 1) {
            text += c;
        }
        return text;
    }

    void Signal(int number) { kill(pid_, number); }
    // The exit status, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        const pid_t pid = std::exchange(pid_, -1);
        if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
            return -1;
        }
        return WEXITSTATUS(status);
    }

private:
    bool Readable() {
        pollfd p{out_, POLLIN, 0};
        return poll(&p, 1, 30000) == 1;
    }

    pid_t pid_ = -1;
    int out_ = -1;
};

std::string Exchange(platform::SerialDevice& port, const std::string& command) {
    std::string frame;
    if (!port.Write(command + ";")) {
        return frame;
    }
    char c = 0;
    while (port.ReadByte(c, 10000)) {
        frame += c;
        if (c == ';') {
            break;
        }
    }
    return frame;
}

TEST(SimRadioProgram, PrintsItsPortServesAndEndsOnSigterm) {
    for (int signal : {SIGTERM, SIGINT}) {
        Program program({SIMRADIO_PATH});
        ASSERT_TRUE(program.Started());
        const std::string path = program.ReadLine();
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;

        platform::SerialDevice port;
        ASSERT_TRUE(port.Open(path, platform::LineSettings{}));
        EXPECT_EQ(Exchange(port, "ID"), "ID0761;");
        port.Write("FA003550000;");
        EXPECT_EQ(Exchange(port, "FA"), "FA003550000;");

        program.Signal(signal);
        EXPECT_EQ(program.Wait(), 0) << "signal " << signal;
    }
}

TEST(SimRadioProgram, HelpNamesHowItEnds) {
    Program program({SIMRADIO_PATH, "--help"});
    ASSERT_TRUE(program.Started());
    const std::string text = program.ReadAll();
    EXPECT_NE(text.find("SIGTERM"), std::string::npos) << text;
    EXPECT_EQ(program.Wait(), 0);

    Program wrong({SIMRADIO_PATH, "--bogus"});
    ASSERT_TRUE(wrong.Started());
    EXPECT_EQ(wrong.Wait(), 2);
}

}  // namespace
