#include "platform/process.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    bool zombie = false;
    std::string name;
};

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

// State and parent from /proc/<pid>/stat, owner from /proc/<pid>/status. False when the
// process went away while being read.
bool ReadProcess(pid_t pid, ProcessInfo& info) {
    const std::string dir = "/proc/" + std::to_string(pid);
    std::ifstream statFile(dir + "/stat");
    std::string stat;
    if (!std::getline(statFile, stat)) {
        return false;
    }
    // The command name in parentheses may itself hold blanks and parentheses.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return false;
    }
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    long parent = 0;
    if (!(fields >> state >> parent)) {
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
    info.zombie = state == 'Z' || state == 'X';
    info.name = info.zombie ? std::string() : ExecutableName(dir);
    return true;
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

}  // namespace

bool IsProcessRunning(std::string_view name) {
    for (const ProcessInfo& process : ListProcesses()) {
        if (!process.zombie && EqualsIgnoringCase(process.name, name)) {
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
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(path);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    SpawnAttributes spawn;
    // A session of its own (no controlling terminal, no signals meant for this program's group),
    // no blocked signals and default dispositions whatever this program set for itself.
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
    // Descriptors this program holds (its server connection, its database) stay here.
    posix_spawn_file_actions_addclosefrom_np(&spawn.actions, 3);

    pid_t pid = -1;
    const int result =
        posix_spawn(&pid, path.c_str(), &spawn.actions, &spawn.attr, argv.data(), environ);
    if (result != 0) {
        error = result;
        return -1;
    }
    error = 0;
    // Waits for this one child only, so it never stays a zombie and no other child's status is
    // taken from its owner.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return pid;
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
        if (!process.zombie && process.uid == me && process.pid != self &&
            EqualsIgnoringCase(process.name, name) && seen.insert(process.pid).second) {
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
