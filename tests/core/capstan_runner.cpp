/*
 * Runs a copy of the Capstan server as a child process for tests. The constructor copies the
 * binary into a fresh temporary folder. Start() spawns it on a loopback port, with stdout and
 * stderr appended to capstan.log, and polls until a TCP connect succeeds. The destructor stops it
 * and deletes the folder. pid_ is -1 whenever no child is known to be running. Exited() reaps the
 * child without blocking, and Stop() asks it to quit before killing it.
 */
#include "tests/core/capstan_runner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/tcp_client.h"

extern char** environ;

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// A port nobody listens on at this moment; the server may still lose it to someone else,
// which Start() notices and answers with another.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    // Binding to port 0 lets the system choose an unused port, which getsockname then reads back;
    // any failure leaves the result at 0.
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        // Closing releases the port so the spawned server can bind it.
        close(fd);
    }
    return port;
}

}  // namespace

CapstanRunner::CapstanRunner() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halyard-link-XXXXXX");
    // mkdtemp fills in the XXXXXX in place. On failure folder_ stays empty, and Start() then
    // refuses to run.
    if (mkdtemp(pattern.data()) != nullptr) {
        folder_ = pattern;
        std::filesystem::copy_file(CAPSTAN_BINARY, folder_ / "Capstan");
    }
}

CapstanRunner::~CapstanRunner() {
    Stop();
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the folder cannot be
    // removed.
    std::filesystem::remove_all(folder_, ignored);
}

bool CapstanRunner::Start() {
    if (folder_.empty()) {
        return false;
    }
    const std::string binary = folder_ / "Capstan";
    const std::string log = folder_ / "capstan.log";
    // Each of the five attempts takes a fresh port, because the previous one may have been taken
    // between FreePort() and the server's bind.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreePort();
        const std::string portText = std::to_string(port_);
        std::vector<char*> argv = {const_cast<char*>(binary.c_str()), const_cast<char*>("--port"),
                                   const_cast<char*>(portText.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        // The dup2 action runs after the open action, so stderr shares the log file that stdout
        // was just redirected to.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int spawned =
            posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            // Resetting pid_ keeps Exited() and Stop() from waiting on a child that was never
            // started.
            pid_ = -1;
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Checking Exited() ends the wait early when the child has already died, for example after
        // losing the port.
        while (std::chrono::steady_clock::now() < deadline && !Exited()) {
            if (platform::ConnectTcp("127.0.0.1", port_, 500).IsOpen()) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        Stop();  // it lost the port, or never listened: try once more on another
    }
    return false;
}

std::string CapstanRunner::Log() const {
    std::ifstream in(folder_ / "capstan.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CapstanRunner::Exited() {
    if (pid_ < 0) {
        return true;
    }
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs; pid_ is cleared only once the
    // child has actually been reaped.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
    }
    return false;
}

void CapstanRunner::Stop() {
    if (Exited()) {
        return;
    }
    // "QUIT;" is sent over a fresh connection, and the child then gets five seconds to exit on its
    // own.
    platform::TcpSocket socket = platform::ConnectTcp("127.0.0.1", port_, 500);
    if (socket.IsOpen()) {
        socket.Send("QUIT;");
    }
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Exited()) {
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    // The blocking waitpid after SIGKILL reaps the child, so no zombie is left behind.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace testing_support
