#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_socket.h"

namespace capstan_test {

using namespace std::chrono_literals;

// A generous bound for anything that should happen at once; tests never rely on speed.
inline constexpr std::chrono::milliseconds kPatience = 10s;

// The real Capstan binary, run as a child process from a folder of its own (so each test has
// its own radio_server.json), with its standard output and error captured.
class CapstanProcess {
public:
    CapstanProcess();
    // Kills a server that is still running and removes the folder.
    ~CapstanProcess();
    CapstanProcess(const CapstanProcess&) = delete;
    CapstanProcess& operator=(const CapstanProcess&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path ConfigPath() const { return folder_ / "radio_server.json"; }

    // Starts the program with exactly these arguments.
    bool Start(const std::vector<std::string>& args);
    // Starts it on a free TCP port ("--port" and the number after `args`) and waits until it
    // accepts connections. Another port is tried when the chosen one is taken.
    bool StartListening(const std::vector<std::string>& args = {});
    // Waits until this server accepts connections on `port`; false when it ended first.
    bool WaitUntilServing(int port);
    int Port() const { return port_; }

    // Waits until the captured output holds `text` (`count` times); true when it did in time.
    bool WaitForStdout(const std::string& text, int count = 1,
                       std::chrono::milliseconds timeout = kPatience);
    bool WaitForStderr(const std::string& text, int count = 1,
                       std::chrono::milliseconds timeout = kPatience);
    std::string Stdout() const;
    std::string Stderr() const;
    int CountInStdout(const std::string& text) const;

    // The exit code once the program has ended, or empty when it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kPatience);
    bool Running();

private:
    void Kill();
    void ReadPipe(int fd, std::string& into);
    bool WaitFor(const std::string& which, const std::string& text, int count,
                 std::chrono::milliseconds timeout);

    std::filesystem::path folder_;
    std::filesystem::path binary_;
    int pid_ = -1;
    std::optional<int> exitCode_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string stdout_;
    std::string stderr_;
    std::thread stdoutReader_;
    std::thread stderrReader_;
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

}  // namespace capstan_test
