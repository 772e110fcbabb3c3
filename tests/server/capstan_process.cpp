/*
 * Runs a copy of the Capstan binary as a child process and talks to it over TCP for tests.
 * CapstanProcess copies the binary into a fresh temporary folder and spawns it with stdout and
 * stderr piped to two reader threads. Those threads append into shared strings under mutex_ and
 * signal changed_, so waits can block until a text has appeared a given number of times.
 * StartListening retries Start on random ports until a probe connection is logged by this server
 * itself, and WaitForExit reaps the child and joins the readers, which Kill and the destructor
 * both go through. CapstanClient splits received bytes into ';'-terminated frames, keeping
 * leftover bytes in pending_ between reads.
 */
#include "capstan_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/tcp_client.h"

// Passed to posix_spawn so the child inherits the test process's environment.
extern char** environ;

namespace capstan_test {
namespace {

// Ports below the kernel's ephemeral range, so outgoing connections rarely hold one.
constexpr int kFirstPort = 20000;
constexpr int kLastPort = 32000;
// Number of random ports StartListening tries before giving up.
constexpr int kPortAttempts = 20;

// create_directory returns false when the name already exists, so a clash just retries with a new
// random suffix; after 100 clashes an empty path is returned.
std::filesystem::path MakeFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("capstan-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    return {};
}

// Counts non-overlapping matches because each search resumes after the previous match, e.g. "aa"
// occurs once in "aaa".
int Occurrences(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (std::size_t pos = haystack.find(needle); pos != std::string::npos;
         pos = haystack.find(needle, pos + needle.size())) {
        ++count;
    }
    return count;
}

}  // namespace

// Start always runs this private copy, binary_, never CAPSTAN_BINARY directly.
CapstanProcess::CapstanProcess() : folder_(MakeFolder()) {
    binary_ = folder_ / "Capstan";
    std::filesystem::copy_file(CAPSTAN_BINARY, binary_);
}

// The child is killed before its folder is removed, and the error_code overload keeps a failed
// removal from throwing out of the destructor.
CapstanProcess::~CapstanProcess() {
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Clearing the captured output under the lock keeps waits from matching text left over from an
// earlier run.
bool CapstanProcess::Start(const std::vector<std::string>& args) {
    Kill();
    {
        std::lock_guard lock(mutex_);
        stdout_.clear();
        stderr_.clear();
        exitCode_.reset();
    }
    int out[2];
    int err[2];
    // Close-on-exec, so no other child started meanwhile holds these pipes open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    // The child gets the write ends as its stdout and stderr; the dup2 copies lose close-on-exec,
    // while the originals and the read ends are closed in the child.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // argv points into argvText's strings, so argvText must outlive the posix_spawn call.
    std::vector<std::string> argvText{binary_.string()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&pid_, binary_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write ends so the readers see end-of-file once the child exits;
    // otherwise read would block forever.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        close(err[0]);
        return false;
    }
    // Each reader owns its read end and closes it when the pipe ends.
    stdoutReader_ = std::thread([this, fd = out[0]] { ReadPipe(fd, stdout_); });
    stderrReader_ = std::thread([this, fd = err[0]] { ReadPipe(fd, stderr_); });
    return true;
}

// After a failed wait, a child that has already exited is taken as a port clash and the next port
// is tried, while one still running ends the attempt with false.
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
        if (Running()) {
            return false;  // neither bound elsewhere nor serving: something else is wrong
        }
    }
    return false;
}

// Polls until kPatience runs out or the child exits: a refused connect sleeps 10ms, and a probe
// whose connect line does not appear within 2s is closed and the loop tries again.
bool CapstanProcess::WaitUntilServing(int port) {
    port_ = port;
    // A probe connection that this server reports as its own proves the port is ours and
    // not another program's.
    const int connectedBefore = CountInStdout("[radio_server] Client connected.");
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline && Running()) {
        platform::TcpSocket probe = platform::ConnectTcp("127.0.0.1", port, 1000);
        if (!probe.IsOpen()) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        const bool ours =
            WaitForStdout("[radio_server] Client connected.", connectedBefore + 1, 2s);
        probe.Close();
        if (ours) {
            // Waiting for the disconnect line leaves the server without a client before the test
            // connects its own.
            return WaitForStdout("[radio_server] Client disconnected.");
        }
    }
    return false;
}
// Reads until end-of-file or an error, retrying calls interrupted by a signal; each chunk is
// appended under mutex_ and notify_all wakes WaitFor.
void CapstanProcess::ReadPipe(int fd, std::string& into) {
    char buffer[4096];
    while (true) {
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

// "out" selects stdout_ and any other value stderr_; the predicate is rechecked on every append,
// so count 2 needs the text twice in all output so far, and false means the timeout passed first.
bool CapstanProcess::WaitFor(const std::string& which, const std::string& text, int count,
                             std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const std::string& stream = which == "out" ? stdout_ : stderr_;
    return changed_.wait_for(lock, timeout, [&] { return Occurrences(stream, text) >= count; });
}

bool CapstanProcess::WaitForStdout(const std::string& text, int count,
                                   std::chrono::milliseconds timeout) {
    return WaitFor("out", text, count, timeout);
}

bool CapstanProcess::WaitForStderr(const std::string& text, int count,
                                   std::chrono::milliseconds timeout) {
    return WaitFor("err", text, count, timeout);
}

std::string CapstanProcess::Stdout() const {
    std::lock_guard lock(mutex_);
    return stdout_;
}

std::string CapstanProcess::Stderr() const {
    std::lock_guard lock(mutex_);
    return stderr_;
}

int CapstanProcess::CountInStdout(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return Occurrences(stdout_, text);
}

// Polls waitpid every 5ms; death by signal maps to 128 plus the signal, e.g. SIGKILL (9) gives
// 137. A timeout returns nullopt without joining, and with no child it just joins and returns the
// stored code.
std::optional<int> CapstanProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    // The pipes end with the program; their last lines are in once the readers are done.
    if (stdoutReader_.joinable()) {
        stdoutReader_.join();
    }
    if (stderrReader_.joinable()) {
        stderrReader_.join();
    }
    return exitCode_;
}

// The zero timeout makes a single waitpid check, which also reaps an exited child and joins its
// readers.
bool CapstanProcess::Running() {
    return pid_ > 0 && !WaitForExit(0ms).has_value();
}

// Also joins the readers of a child that already exited, since WaitForExit runs even when pid_ is
// not positive.
void CapstanProcess::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
    }
    WaitForExit(kPatience);
}

// Clearing pending_ keeps bytes from an earlier connection from being read as frames, and the 50ms
// receive timeout lets ReadFrame recheck its deadline.
bool CapstanClient::Connect(int port) {
    socket_ = platform::ConnectTcp("127.0.0.1", port, 5000);
    pending_.clear();
    return socket_.IsOpen() && platform::SetReceiveTimeout(socket_, 50);
}

bool CapstanClient::Send(const std::string& bytes) {
    return socket_.Send(bytes);
}

// Returns the text before the first ';' and keeps the rest, e.g. pending_ "PC050;PW0050;" yields
// "PC050" then "PW0050"; buffered frames come back even past the deadline.
std::optional<std::string> CapstanClient::ReadFrame(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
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

// The answer is simply the next frame in order, which may be one left unread from earlier.
std::optional<std::string> CapstanClient::Ask(const std::string& message,
                                              std::chrono::milliseconds timeout) {
    if (!Send(message + ";")) {
        return std::nullopt;
    }
    return ReadFrame(timeout);
}

// Receive timeouts loop until the deadline, and data arriving meanwhile is kept in pending_ for
// ReadFrame.
bool CapstanClient::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        char buffer[4096];
        std::size_t received = 0;
        const auto status = platform::Receive(socket_, buffer, sizeof buffer, received);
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

}  // namespace capstan_test
