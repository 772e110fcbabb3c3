#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform {
namespace {

struct ProcessInfo {
    pid_t pid = 0;
    pid_t parent = 0;
    uid_t uid = 0;
    bool ended = false;   // every thread of it has exited; only its parent's wait is left
    std::string name;     // the executable's file name; empty once it is going away
    std::string command;  // the kernel's short name from the stat file
};

// The kernel keeps at most this many characters of a process's short name.
constexpr std::size_t kCommandLength = 15;

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The executable's file name: from the exe link, or, where that may not be read (another
// user's process), from the first word of the command line. Kernel threads have neither.
std::string ExecutableName(const std::string& procDir) {
    char target[4096];
    const ssize_t n = readlink((procDir + "/exe").c_str(), target, sizeof target - 1);
    if (n > 0) {
        std::string path(target, static_cast<std::size_t>(n));
        constexpr std::string_view kDeleted = " (deleted)";
        if (path.size() > kDeleted.size() && path.ends_with(kDeleted)) {
            path.resize(path.size() - kDeleted.size());
        }
        return BaseName(path);
    }
    std::ifstream cmdline(procDir + "/cmdline", std::ios::binary);
    std::string first;
    std::getline(cmdline, first, '\0');
    return BaseName(first);
}

// The state letter and the short name of a /proc/<pid>/stat or /proc/<pid>/task/<tid>/stat
// line, and the fields after them. False when the line cannot be read.
bool ReadStat(const std::string& path, char& state, std::string& command,
              std::istringstream& rest) {
    std::ifstream file(path);
    std::string stat;
    if (!std::getline(file, stat)) {
        return false;
    }
    // The short name in parentheses may itself hold blanks and parentheses.
    const auto open = stat.find('(');
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    command = stat.substr(open + 1, close - open - 1);
    rest.str(stat.substr(close + 1));
    return static_cast<bool>(rest >> state);
}

bool IsEndedState(char state) {
    return state == 'Z' || state == 'X';
}

// A process whose first thread has exited shows as a zombie while its other threads still
// run and hold its files (a listening socket among them); it has ended only when they have.
bool AnyThreadLeft(const std::string& dir) {
    std::error_code error;
    for (std::filesystem::directory_iterator task(dir + "/task", error), end; !error && task != end;
         task.increment(error)) {
        char state = 0;
        std::string command;
        std::istringstream rest;
        if (ReadStat(task->path().string() + "/stat", state, command, rest) &&
            !IsEndedState(state)) {
            return true;
        }
    }
    return false;
}

// State, parent and short name from /proc/<pid>/stat, owner from /proc/<pid>/status. False
// when the process went away while being read.
bool ReadProcess(pid_t pid, ProcessInfo& info) {
    const std::string dir = "/proc/" + std::to_string(pid);
    char state = 0;
    std::istringstream fields;
    if (!ReadStat(dir + "/stat", state, info.command, fields)) {
        return false;
    }
    long parent = 0;
    if (!(fields >> parent)) {
        return false;
    }
    std::ifstream statusFile(dir + "/status");
    std::string line;
    bool haveUid = false;
    while (std::getline(statusFile, line)) {
        if (line.rfind("Uid:", 0) == 0) {
            info.uid = static_cast<uid_t>(std::strtoul(line.c_str() + 4, nullptr, 10));
            haveUid = true;
            break;
        }
    }
    if (!haveUid) {
        return false;
    }
    info.pid = pid;
    info.parent = static_cast<pid_t>(parent);
    info.ended = IsEndedState(state) && !AnyThreadLeft(dir);
    info.name = info.ended ? std::string() : ExecutableName(dir);
    return true;
}

// An exiting process loses its exe link and command line before it closes its files; until it
// has ended its short name still says what it is.
bool IsNamed(const ProcessInfo& process, std::string_view name) {
    if (!process.name.empty()) {
        return EqualsIgnoringCase(process.name, name);
    }
    return !process.command.empty() &&
           EqualsIgnoringCase(process.command, name.substr(0, kCommandLength));
}

std::vector<ProcessInfo> ListProcesses() {
    std::vector<ProcessInfo> processes;
    std::unique_ptr<DIR, DirCloser> proc(opendir("/proc"));
    if (!proc) {
        return processes;
    }
    while (const dirent* entry = readdir(proc.get())) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') {
            continue;
        }
        ProcessInfo info;
        if (ReadProcess(static_cast<pid_t>(pid), info)) {
            processes.push_back(std::move(info));
        }
    }
    return processes;
}

// This program's environment with `overrides` ("NAME=value") in place of inherited entries of
// the same name, ready for posix_spawn. The result points into `overrides` and environ.
std::vector<char*> ChildEnvironment(std::vector<std::string>& overrides) {
    std::set<std::string_view> names;
    for (const std::string& entry : overrides) {
        names.insert(std::string_view(entry).substr(0, entry.find('=')));
    }
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view inherited(*entry);
        if (names.count(inherited.substr(0, inherited.find('='))) == 0) {
            envp.push_back(*entry);
        }
    }
    for (std::string& entry : overrides) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    return envp;
}

struct SpawnAttributes {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnAttributes() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnAttributes() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// Spawns `path` with `args` after its own name, without a shell, in a session of its own (no
// controlling terminal, no signals meant for this program's group), with no blocked signals and
// default dispositions whatever this program set for itself. Descriptors this program holds
// (its server connection, its database) stay here; `stdoutFd` and `stderrFd`, when not -1,
// become the child's standard output and error. `environment` ("NAME=value" entries) goes on
// top of this program's own. Returns posix_spawn's result.
int Spawn(const std::string& path, const std::vector<std::string>& args, int stdoutFd, int stderrFd,
          const std::vector<std::string>& environment, pid_t& pid) {
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(path);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;  // posix_spawn wants them writable
    std::vector<char*> envp = ChildEnvironment(variables);

    SpawnAttributes spawn;
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&spawn.attr, &none);
    posix_spawnattr_setsigdefault(&spawn.attr, &all);
    posix_spawnattr_setflags(&spawn.attr,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions, stdoutFd, STDOUT_FILENO);
    }
    if (stderrFd >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions, stderrFd, STDERR_FILENO);
    }
    posix_spawn_file_actions_addclosefrom_np(&spawn.actions, 3);
    pid = -1;
    return posix_spawn(&pid, path.c_str(), &spawn.actions, &spawn.attr, argv.data(), envp.data());
}

int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void CloseFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

bool IsProcessRunning(std::string_view name) {
    for (const ProcessInfo& process : ListProcesses()) {
        if (!process.ended && IsNamed(process, name)) {
            return true;
        }
    }
    return false;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int StartProcess(const std::string& path, const std::vector<std::string>& args, int& error) {
    pid_t pid = -1;
    error = Spawn(path, args, -1, -1, {}, pid);
    if (error != 0) {
        return -1;
    }
    // Waits for this one child only, so it never stays a zombie and no other child's status is
    // taken from its owner.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return pid;
}

ChildProcess::~ChildProcess() {
    Kill();
    ClosePipes();
}

bool ChildProcess::Start(const std::string& path, const std::vector<std::string>& args, int& error,
                         const std::vector<std::string>& environment) {
    Kill();
    ClosePipes();
    exitCode_.reset();
    int out[2];
    int err[2];
    // Close-on-exec, so no other child started meanwhile holds these pipes open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = errno;
        return false;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        error = errno;
        close(out[0]);
        close(out[1]);
        return false;
    }
    pid_t pid = -1;
    error = Spawn(path, args, out[1], err[1], environment, pid);
    close(out[1]);
    close(err[1]);
    output_ = out[0];
    error_ = err[0];
    if (error != 0) {
        ClosePipes();
        return false;
    }
    pid_ = pid;
    return true;
}

long ChildProcess::Read(Stream stream, char* buffer, std::size_t size, int timeoutMs) {
    const int fd = stream == Stream::Output ? output_ : error_;
    if (fd < 0) {
        return 0;
    }
    pollfd entry{fd, POLLIN, 0};
    int ready;
    while ((ready = poll(&entry, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready == 0) {
        return -1;
    }
    ssize_t count;
    while ((count = read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return count > 0 ? static_cast<long>(count) : 0;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exitCode_ = ExitCode(status);
            pid_ = -1;
            break;
        }
        if (done < 0 && errno != EINTR) {
            exitCode_ = -1;  // not our child any more: someone else reaped it
            pid_ = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitCode_;
}

bool ChildProcess::Running() {
    return pid_ > 0 && !Wait(std::chrono::milliseconds(0)).has_value();
}

void ChildProcess::Signal(int number) {
    if (Running()) {
        kill(pid_, number);
    }
}

void ChildProcess::Kill() {
    if (!Running()) {
        return;
    }
    kill(pid_, SIGKILL);
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    exitCode_ = done == pid_ ? ExitCode(status) : -1;
    pid_ = -1;
}

void ChildProcess::ClosePipes() {
    CloseFd(output_);
    CloseFd(error_);
}

void KillProcessTrees(std::string_view name) {
    const std::vector<ProcessInfo> processes = ListProcesses();
    std::multimap<pid_t, pid_t> children;
    for (const ProcessInfo& process : processes) {
        children.emplace(process.parent, process.pid);
    }
    const uid_t me = getuid();
    const pid_t self = getpid();
    std::vector<pid_t> doomed;
    std::set<pid_t> seen;
    for (const ProcessInfo& process : processes) {
        if (!process.ended && process.uid == me && process.pid != self && IsNamed(process, name) &&
            seen.insert(process.pid).second) {
            doomed.push_back(process.pid);
        }
    }
    // Parents come before their descendants, so none is left to start new ones.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        auto [first, last] = children.equal_range(doomed[i]);
        for (auto it = first; it != last; ++it) {
            if (it->second != self && seen.insert(it->second).second) {
                doomed.push_back(it->second);
            }
        }
    }
    for (pid_t pid : doomed) {
        kill(pid, SIGKILL);
    }
}

}  // namespace platform
