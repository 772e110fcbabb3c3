/*
 * Runs a child program and copies its standard output and error into strings on two reader
 * threads, one per stream, under one mutex. Each arrival wakes waiters on a condition variable, so
 * WaitFor rechecks its text only when output grows or its time runs out. Start ends any earlier
 * run and clears the captured text before new readers begin. WaitForExit, Running and Kill mark
 * the run ended and join the readers, which stop at end of stream, or at a quiet read once the run
 * has ended.
 */
#include "tests/support/watched_program.h"

#include "platform/linux/path_search.h"

namespace testsupport {
namespace {

using Stream = platform::ChildProcess::Stream;

// Counts matches that do not overlap, since each search resumes past a whole match: "aa" in "aaaa"
// counts 2, not 3.
int Occurrences(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (std::size_t pos = haystack.find(needle); pos != std::string::npos;
         pos = haystack.find(needle, pos + needle.size())) {
        ++count;
    }
    return count;
}

}  // namespace

WatchedProgram::~WatchedProgram() {
    Kill();
}

bool WatchedProgram::Start(const std::string& path, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment) {
    // Killing first joins the old readers, so none of them still appends to the strings being
    // cleared here.
    Kill();
    {
        std::lock_guard lock(mutex_);
        stdout_.clear();
        stderr_.clear();
        ended_ = false;
    }
    int error = 0;
    if (!child_.Start(path, args, error, environment)) {
        return false;
    }
    stdoutReader_ = std::thread([this] { Collect(Stream::Output, stdout_); });
    stderrReader_ = std::thread([this] { Collect(Stream::Error, stderr_); });
    return true;
}

void WatchedProgram::Collect(Stream stream, std::string& into) {
    char buffer[4096];
    for (;;) {
        // A count of 0 ends the loop for good; a negative count is taken as a read that got
        // nothing within 100 ms.
        const long count = child_.Read(stream, buffer, sizeof buffer, 100);
        if (count == 0) {
            break;
        }
        std::lock_guard lock(mutex_);
        if (count < 0) {
            // Quiet: done once the program has ended, even should a child of its own still
            // hold the pipe.
            if (ended_) {
                break;
            }
            continue;
        }
        into.append(buffer, static_cast<std::size_t>(count));
        changed_.notify_all();
    }
}

bool WatchedProgram::WaitFor(const std::string& stream, const std::string& text, int count,
                             std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Any name other than "out" selects standard error.
    const std::string& captured = stream == "out" ? stdout_ : stderr_;
    // The predicate runs with the mutex held, so the readers cannot append while it counts.
    return changed_.wait_for(lock, timeout, [&] { return Occurrences(captured, text) >= count; });
}

bool WatchedProgram::WaitForStdout(const std::string& text, int count,
                                   std::chrono::milliseconds timeout) {
    return WaitFor("out", text, count, timeout);
}

bool WatchedProgram::WaitForStderr(const std::string& text, int count,
                                   std::chrono::milliseconds timeout) {
    return WaitFor("err", text, count, timeout);
}

std::string WatchedProgram::Stdout() const {
    std::lock_guard lock(mutex_);
    return stdout_;
}

std::string WatchedProgram::Stderr() const {
    std::lock_guard lock(mutex_);
    return stderr_;
}

int WatchedProgram::CountInStdout(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return Occurrences(stdout_, text);
}

std::optional<int> WatchedProgram::WaitForExit(std::chrono::milliseconds timeout) {
    const std::optional<int> code = child_.Wait(timeout);
    if (code) {
        // Readers are joined only once an exit code came; after a timeout they go on collecting.
        StopReaders();
    }
    return code;
}

bool WatchedProgram::Running() {
    if (child_.Running()) {
        return true;
    }
    StopReaders();
    return false;
}

void WatchedProgram::Kill() {
    child_.Kill();
    StopReaders();
}

void WatchedProgram::StopReaders() {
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
}

std::string NohupPath() {
    return platform::FindProgramOnPath("nohup");
}

}  // namespace testsupport
