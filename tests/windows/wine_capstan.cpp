#include "wine_capstan.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/tcp_client.h"
#include "platform/tcp_socket.h"

extern char** environ;

namespace wine_test {
namespace {

// Ports below the kernel's ephemeral range, so outgoing connections rarely hold one.
constexpr int kFirstPort = 20000;
constexpr int kLastPort = 32000;
constexpr int kPortAttempts = 20;
// The most one run of the program may take before `timeout` ends it.
constexpr const char* kRunLimitSeconds = "300";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path MakeFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("capstan wine-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    return {};
}

int Occurrences(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (std::size_t pos = haystack.find(needle); pos != std::string::npos;
         pos = haystack.find(needle, pos + needle.size())) {
        ++count;
    }
    return count;
}

std::filesystem::path ComLink(const WineSetup& setup, const std::string& name) {
    return setup.prefix / "dosdevices" / name;
}

}  // namespace

std::optional<WineSetup> WineSetup::FromEnvironment(std::string& problem) {
    WineSetup setup;
    setup.wine = Environment("HALYARD_WINE");
    if (setup.wine.empty()) {
        setup.wine = "/usr/lib/wine/wine64";
    }
    setup.prefix = Environment("WINEPREFIX");
    setup.capstan = Environment("HALYARD_CAPSTAN_EXE");
    setup.log = Environment("HALYARD_WINE_LOG");
    if (setup.prefix.empty() || !std::filesystem::is_directory(setup.prefix / "dosdevices")) {
        problem = "WINEPREFIX must name a booted wine prefix (run tools/check-windows)";
        return std::nullopt;
    }
    if (setup.capstan.empty() || !std::filesystem::is_regular_file(setup.capstan)) {
        problem = "HALYARD_CAPSTAN_EXE must name Capstan.exe (run tools/check-windows)";
        return std::nullopt;
    }
    // Wine's own diagnostics would mix with the program's standard error.
    setenv("WINEDEBUG", "-all", 0);
    return setup;
}

bool MapComPort(const WineSetup& setup, const std::string& name, const std::string& device) {
    UnmapComPort(setup, name);
    std::error_code error;
    std::filesystem::create_symlink(device, ComLink(setup, name), error);
    return !error;
}

void UnmapComPort(const WineSetup& setup, const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(ComLink(setup, name), ignored);
}

WineCapstan::WineCapstan(const WineSetup& setup) : setup_(setup), folder_(MakeFolder()) {
    std::filesystem::copy_file(setup_.capstan, folder_ / "Capstan.exe");
}

WineCapstan::~WineCapstan() {
    // "QUIT" first: wine answers a process killed outright with a dump of all its objects.
    if (Running() && port_ > 0) {
        platform::TcpSocket client = platform::ConnectTcp("127.0.0.1", port_, 1000);
        if (client.IsOpen() && client.Send("QUIT;")) {
            WaitForExit();
        }
    }
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void WineCapstan::PreloadModemShim(const std::string& shimPath, const std::string& stateDir) {
    extraEnvironment_ = {"LD_PRELOAD=" + shimPath, "HALYARD_MODEM_DIR=" + stateDir};
}

bool WineCapstan::Start(const std::vector<std::string>& args) {
    Kill();
    {
        std::lock_guard lock(mutex_);
        stdout_.clear();
        stderr_.clear();
        exitCode_.reset();
        ended_ = false;
    }
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // A group of its own: `timeout` and the wine process go down together in Kill().
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> words{
        "timeout", "-k", "5", kRunLimitSeconds, setup_.wine, (folder_ / "Capstan.exe").string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    for (std::string& entry : extraEnvironment_) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const int spawned =
        posix_spawnp(&pid_, "timeout", &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        close(err[0]);
        return false;
    }
    stdoutReader_ = std::thread([this, fd = out[0]] { ReadPipe(fd, stdout_); });
    stderrReader_ = std::thread([this, fd = err[0]] { ReadPipe(fd, stderr_); });
    return true;
}

bool WineCapstan::StartListening() {
    std::random_device random;
    std::uniform_int_distribution<int> ports(kFirstPort, kLastPort);
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const int port = ports(random);
        if (!Start({"--port", std::to_string(port)})) {
            return false;
        }
        port_ = port;
        // A probe connection that this server reports as its own proves the port is ours.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline && Running()) {
            platform::TcpSocket probe = platform::ConnectTcp("127.0.0.1", port, 1000);
            if (!probe.IsOpen()) {
                std::this_thread::sleep_for(20ms);
                continue;
            }
            const bool ours = WaitForStdout("[radio_server] Client connected.");
            probe.Close();
            if (ours) {
                return WaitForStdout("[radio_server] Client disconnected.");
            }
        }
        if (Running()) {
            return false;  // neither bound elsewhere nor serving: something else is wrong
        }
    }
    return false;
}

void WineCapstan::ReadPipe(int fd, std::string& into) {
    // Polled, not blocking: should some wine helper inherit the pipe, the reader still stops
    // once the program has ended and nothing more comes.
    char buffer[4096];
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, 100);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            std::lock_guard lock(mutex_);
            if (ended_) {
                break;
            }
            continue;
        }
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        std::lock_guard lock(mutex_);
        into.append(buffer, static_cast<std::size_t>(count));
        changed_.notify_all();
    }
    close(fd);
}

bool WineCapstan::WaitFor(const std::string& which, const std::string& text, int count) {
    std::unique_lock lock(mutex_);
    const std::string& stream = which == "out" ? stdout_ : stderr_;
    return changed_.wait_for(lock, kPatience, [&] { return Occurrences(stream, text) >= count; });
}

bool WineCapstan::WaitForStdout(const std::string& text, int count) {
    return WaitFor("out", text, count);
}

bool WineCapstan::WaitForStderr(const std::string& text, int count) {
    return WaitFor("err", text, count);
}

std::string WineCapstan::Stdout() const {
    std::lock_guard lock(mutex_);
    return stdout_;
}

std::string WineCapstan::Stderr() const {
    std::lock_guard lock(mutex_);
    return stderr_;
}

int WineCapstan::CountInStdout(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return Occurrences(stdout_, text);
}

std::optional<int> WineCapstan::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
            }
            if (stdoutReader_.joinable()) {
                stdoutReader_.join();
            }
            if (stderrReader_.joinable()) {
                stderrReader_.join();
            }
            AppendToLog();
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return exitCode_;
}

bool WineCapstan::Running() {
    return pid_ > 0 && !WaitForExit(0ms).has_value();
}

void WineCapstan::Kill() {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
    }
    WaitForExit();
}

void WineCapstan::AppendToLog() {
    if (setup_.log.empty()) {
        return;
    }
    std::ofstream log(setup_.log, std::ios::app | std::ios::binary);
    log << "---- Capstan.exe in " << folder_.string() << ", exit "
        << (exitCode_ ? std::to_string(*exitCode_) : "?") << "\n"
        << "-- stdout:\n"
        << Stdout() << "-- stderr:\n"
        << Stderr() << "-- end\n";
}

}  // namespace wine_test
