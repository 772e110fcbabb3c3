#pragma once

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/wait_until.h"

namespace testsupport {

// A program run as a child process, its standard output and error collected as they come, for
// tests that wait on what it prints and on how it ends. The destructor kills it if it still
// runs.
class WatchedProgram {
public:
    WatchedProgram() = default;
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    // Starts the program at `path` with these arguments, ending an earlier run first.
    // `environment` ("NAME=value") goes on top of this program's own.
    bool Start(const std::string& path, const std::vector<std::string>& args,
               const std::vector<std::string>& environment = {});

    // Waits until the captured output holds `text` (`count` times); true when it did in time.
    bool WaitForStdout(const std::string& text, int count = 1,
                       std::chrono::milliseconds timeout = kPatience);
    bool WaitForStderr(const std::string& text, int count = 1,
                       std::chrono::milliseconds timeout = kPatience);
    std::string Stdout() const;
    std::string Stderr() const;
    int CountInStdout(const std::string& text) const;

    // The exit code once the program has ended and all it printed is in (128 plus the signal's
    // number when a signal ended it), or empty when it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kPatience);
    bool Running();
    void Signal(int number) { child_.Signal(number); }
    int Pid() const { return child_.Pid(); }
    void Kill();

private:
    void Collect(platform::ChildProcess::Stream stream, std::string& into);
    bool WaitFor(const std::string& stream, const std::string& text, int count,
                 std::chrono::milliseconds timeout);
    // Once the program has ended: lets the readers drain the pipes and waits for them.
    void StopReaders();

    platform::ChildProcess child_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    std::string stdout_;
    std::string stderr_;
    std::thread stdoutReader_;
    std::thread stderrReader_;
};

// How a test hands a program a request to end: SIGTERM, SIGINT and SIGHUP as they come, and
// SIGHUP to a program started under nohup, which must pass it by.
struct TerminationCase {
    int signal;
    bool underNohup;
};
inline constexpr TerminationCase kTerminationCases[] = {
    {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGHUP, true}};

inline std::string Describe(const TerminationCase& c) {
    return "signal " + std::to_string(c.signal) + (c.underNohup ? " under nohup" : "");
}

// The nohup program (coreutils), which starts a program with SIGHUP ignored; empty when PATH
// has none.
std::string NohupPath();

}  // namespace testsupport
