#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when a process runs whose executable's file name equals `name`, ignoring ASCII case. Any
// user's process counts, from any folder. A process that is exiting counts until all its
// threads have ended, since it may still hold its files and sockets; a zombie does not.
bool IsProcessRunning(std::string_view name);

// True when `path` names an existing regular file.
bool IsRegularFile(const std::string& path);

// Starts the program at `path` with `args` after its own name, without a shell, in a session of
// its own and with the standard descriptors only. The child is reaped when it ends, so it never
// lingers as a zombie. Returns its process id; -1 with `error` (an errno value, ENOENT for a
// missing file) when it could not be started.
int StartProcess(const std::string& path, const std::vector<std::string>& args, int& error);

// A child program whose standard output and error come back through pipes, for a caller that
// watches what it prints and how it ends. Started like StartProcess (no shell, a session of its
// own, no other descriptors), but reaped here: the destructor kills a child still running and
// waits for it. Read() may run on one thread per stream while another thread waits; neither may
// run across Start() or the destructor.
class ChildProcess {
public:
    enum class Stream { Output, Error };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program at `path` with `args` after its own name, first killing a child this
    // object still runs. The child inherits this program's environment, with the "NAME=value"
    // entries of `environment` added or in place of inherited ones of the same name. False with
    // `error` (an errno value) when it could not be started.
    bool Start(const std::string& path, const std::vector<std::string>& args, int& error,
               const std::vector<std::string>& environment = {});

    // Waits up to timeoutMs for what the child writes to `stream`: the count of bytes read, 0
    // once the stream has ended (every holder of its pipe has closed it), -1 when nothing came.
    long Read(Stream stream, char* buffer, std::size_t size, int timeoutMs);

    // Waits up to `timeout` for the child to end: its exit code, 128 plus the signal's number
    // when a signal ended it, or -1 when someone else reaped it. Empty while it still runs, and
    // when nothing was started.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool Running();
    // Sends a signal (SIGTERM, SIGINT, ...) to the child while it runs.
    void Signal(int number);
    // SIGKILL, then waits for the end.
    void Kill();
    int Pid() const { return pid_; }

private:
    void ClosePipes();

    int pid_ = -1;
    int output_ = -1;
    int error_ = -1;
    std::optional<int> exitCode_;
};

// Sends SIGKILL to this user's processes whose executable's file name equals `name` (ASCII case
// ignored) and to all their descendants, without waiting for them to end.
void KillProcessTrees(std::string_view name);

}  // namespace platform
