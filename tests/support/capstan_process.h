#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/tcp_socket.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"
#include "tests/support/watched_program.h"

namespace testsupport {

// The real Capstan binary, run as a child process from a folder of its own (so each test has
// its own radio_server.json), with its standard output and error captured.
class CapstanProcess : private WatchedProgram {
public:
    CapstanProcess();
    // Kills a server that is still running and removes the folder.
    ~CapstanProcess();
    CapstanProcess(const CapstanProcess&) = delete;
    CapstanProcess& operator=(const CapstanProcess&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::filesystem::path ConfigPath() const { return Folder() / "radio_server.json"; }

    // From the next start on, the program runs with the terminal `tty` (a pseudo-terminal's
    // slave) as its controlling terminal, as when it is started from a console.
    void RunOnTerminal(const std::string& tty) { terminal_ = tty; }
    // From the next start on, the program is started through nohup, so it inherits SIGHUP as
    // ignored.
    void RunUnderNohup() { nohup_ = true; }
    // Starts the program with exactly these arguments.
    bool Start(const std::vector<std::string>& args);
    // Starts it on a free TCP port ("--port" and the number after `args`) and waits until it
    // accepts connections. Another port is tried when the chosen one is taken.
    bool StartListening(const std::vector<std::string>& args = {});
    // Waits until this server accepts connections on `port`; false when it ended first.
    bool WaitUntilServing(int port);
    int Port() const { return port_; }

    using WatchedProgram::CountInStdout;
    using WatchedProgram::Pid;
    using WatchedProgram::Running;
    using WatchedProgram::Signal;
    using WatchedProgram::Stderr;
    using WatchedProgram::Stdout;
    using WatchedProgram::WaitForExit;
    using WatchedProgram::WaitForStderr;
    using WatchedProgram::WaitForStdout;

private:
    ScratchFolder folder_{"capstan-test-"};
    std::filesystem::path binary_;
    std::string terminal_;
    bool nohup_ = false;
    int port_ = 0;
};

// One TCP client of the server.
class CapstanClient {
public:
    bool Connect(int port);
    bool Send(const std::string& bytes);
    // The next frame without its ";", or empty when none comes in time or the server hung up.
    std::optional<std::string> ReadFrame(std::chrono::milliseconds timeout = kPatience);
    // Sends a message (";" added) and reads one frame.
    std::optional<std::string> Ask(const std::string& message,
                                   std::chrono::milliseconds timeout = kPatience);
    // True when the server closes the connection in time (frames before that are dropped).
    bool WaitClosed(std::chrono::milliseconds timeout = kPatience);
    void Close() { socket_.Close(); }

private:
    platform::TcpSocket socket_;
    std::string pending_;
};

}  // namespace testsupport

// The names the server tests (and tests/windows) use, inside their own namespace.
namespace capstan_test {
using namespace std::chrono_literals;
using testsupport::CapstanClient;
using testsupport::CapstanProcess;
using testsupport::kPatience;
}  // namespace capstan_test
