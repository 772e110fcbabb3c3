/*
 * Runs a copy of the Capstan binary as a watched child process, optionally wrapped in an
 * on_terminal and a nohup launcher, and talks to it over TCP. StartListening picks a random port
 * and passes it on the command line. WaitUntilServing then confirms, through the server's own
 * stdout, that the server itself accepted a probe connection on that port, and records the port in
 * port_. CapstanClient connects to such a port and splits what comes back into ';'-terminated
 * frames. Bytes after a frame stay in pending_ for the next read.
 */
#include "tests/support/capstan_process.h"

#include <random>
#include <thread>

#include "platform/tcp_client.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// Ports below the kernel's ephemeral range, so outgoing connections rarely hold one.
constexpr int kFirstPort = 20000;
// Ports are drawn uniformly from 20000 to 32000 inclusive.
constexpr int kLastPort = 32000;
// A port counts as a failed attempt only when the process ends without serving.
constexpr int kPortAttempts = 20;

}  // namespace

// The binary is copied into the folder owned by this object. With default options copy_file throws
// if the target already exists.
CapstanProcess::CapstanProcess() : binary_(folder_.Path() / "Capstan") {
    std::filesystem::copy_file(CAPSTAN_BINARY, binary_);
}

CapstanProcess::~CapstanProcess() {
    // Members are destroyed after the destructor body, so the process is killed while its binary
    // and folder still exist.
    Kill();  // before the folder goes
}

// The line is built as on_terminal and its terminal, then nohup, then the copied binary and args.
// Either wrapper may be absent. Its first element becomes the program and the rest its arguments.
bool CapstanProcess::Start(const std::vector<std::string>& args) {
    // The wrappers first, each running the rest of the line: on_terminal on its terminal, nohup
    // with SIGHUP ignored.
    std::vector<std::string> line;
    if (!terminal_.empty()) {
        line = {ON_TERMINAL_BINARY, terminal_};
    }
    if (nohup_) {
        line.push_back(NohupPath());
        // No nohup found means the process is not started at all.
        if (line.back().empty()) {
            return false;
        }
    }
    line.push_back(binary_.string());
    line.insert(line.end(), args.begin(), args.end());
    return WatchedProgram::Start(line.front(), {line.begin() + 1, line.end()});
}

// Each attempt starts a fresh process with "--port N" appended to the caller's arguments. A start
// failure ends the search at once.
bool CapstanProcess::StartListening(const std::vector<std::string>& args) {
    std::random_device random;
    std::uniform_int_distribution<int> ports(kFirstPort, kLastPort);
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const int port = ports(random);
        std::vector<std::string> all = args;
        all.push_back("--port");
        all.push_back(std::to_string(port));
        if (!Start(all)) {
            return false;
        }
        if (WaitUntilServing(port)) {
            return true;
        }
        // A process that exited without serving is taken as a port clash, and another random port
        // is tried.
        if (Running()) {
            return false;  // neither bound elsewhere nor serving: something else is wrong
        }
    }
    return false;
}

bool CapstanProcess::WaitUntilServing(int port) {
    port_ = port;
    // A probe connection that this server reports as its own proves the port is ours and
    // not another program's.
    const int connectedBefore = CountInStdout("[radio_server] Client connected.");
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline && Running()) {
        // A refused or timed-out connect is retried every 10 ms until kPatience runs out or the
        // process exits.
        platform::TcpSocket probe = platform::ConnectTcp("127.0.0.1", port, 1000);
        if (!probe.IsOpen()) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        const bool ours =
            WaitForStdout("[radio_server] Client connected.", connectedBefore + 1, 2s);
        probe.Close();
        if (ours) {
            // The server's own log of the probe's disconnect is awaited before returning true, so
            // a test's client connects after the probe is gone.
            return WaitForStdout("[radio_server] Client disconnected.");
        }
    }
    return false;
}

// The 50 ms receive timeout lets ReadFrame wake up and check its deadline. Leftover bytes from an
// earlier socket are dropped.
bool CapstanClient::Connect(int port) {
    socket_ = platform::ConnectTcp("127.0.0.1", port, 5000);
    pending_.clear();
    return socket_.IsOpen() && platform::SetReceiveTimeout(socket_, 50);
}

bool CapstanClient::Send(const std::string& bytes) {
    return socket_.Send(bytes);
}

std::optional<std::string> CapstanClient::ReadFrame(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // A frame already buffered is returned without its ';', even after the deadline has
        // passed. For example, pending_ "FA1;FB" yields "FA1" and keeps "FB".
        const std::size_t end = pending_.find(';');
        if (end != std::string::npos) {
            std::string frame = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return frame;
        }
        if (!socket_.IsOpen() || std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        char buffer[4096];
        std::size_t received = 0;
        const auto status = platform::Receive(socket_, buffer, sizeof buffer, received);
        if (status == platform::ReceiveStatus::Data) {
            pending_.append(buffer, received);
        } else if (status != platform::ReceiveStatus::TimedOut) {
            return std::nullopt;
        }
    }
}

std::optional<std::string> CapstanClient::Ask(const std::string& message,
                                              std::chrono::milliseconds timeout) {
    // The terminator is appended here, so callers pass the bare message.
    if (!Send(message + ";")) {
        return std::nullopt;
    }
    return ReadFrame(timeout);
}

bool CapstanClient::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        char buffer[4096];
        std::size_t received = 0;
        const auto status = platform::Receive(socket_, buffer, sizeof buffer, received);
        // Returns true as soon as the peer closes or the socket fails. Data that arrives meanwhile
        // is kept in pending_ for ReadFrame.
        if (status == platform::ReceiveStatus::Closed ||
            status == platform::ReceiveStatus::Failed) {
            return true;
        }
        if (status == platform::ReceiveStatus::Data) {
            pending_.append(buffer, received);
        }
    }
    return false;
}

}  // namespace testsupport
