#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// What the process table (/proc) says about the programs a test watches but did not start.
namespace testsupport {

// Process ids whose executable is exactly `path`.
inline std::vector<int> ProcessesOf(const std::filesystem::path& path) {
    std::vector<int> pids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code unreadable;
        const auto exe = std::filesystem::read_symlink(entry.path() / "exe", unreadable);
        if (!unreadable && exe == path) {
            pids.push_back(std::stoi(name));
        }
    }
    return pids;
}

// True while the process runs: gone from the table or a zombie (whose parent, perhaps a
// container's init, may never reap it) counts as ended.
inline bool Alive(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

// True when `signal` is in one of the signal masks of any of the process's threads, as their
// status files give them: "SigIgn" (ignored), "SigCgt" (caught) or "SigBlk" (blocked). A thread
// waiting in sigwait shows the signals it waits for as not blocked, so "SigBlk" is read from
// every thread.
inline bool InSignalMask(int pid, const std::string& mask, int signal) {
    const std::string label = mask + ":";
    std::error_code error;
    for (const auto& thread :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(thread.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(label) &&
                (std::stoull(line.substr(label.size()), nullptr, 16) >> (signal - 1) & 1) != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace testsupport
