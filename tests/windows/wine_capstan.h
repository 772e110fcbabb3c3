#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/watched_program.h"

namespace wine_test {

using namespace std::chrono_literals;

// A generous bound for anything that should happen at once. Wine adds a second or two to each
// program start, and a loaded two-core machine more.
inline constexpr std::chrono::milliseconds kPatience = 30s;

// What tools/check-windows hands over: the wine loader, the prepared prefix (booted, with its
// server kept running), Capstan.exe and a log for everything the Windows programs print.
struct WineSetup {
    std::string wine;
    std::filesystem::path prefix;
    std::filesystem::path capstan;
    std::filesystem::path log;
    // "NAME=value" entries the programs run with on top of this one's environment.
    std::vector<std::string> environment;

    // From HALYARD_WINE (the loader's path, default /usr/lib/wine/wine64), WINEPREFIX,
    // HALYARD_CAPSTAN_EXE and HALYARD_WINE_LOG (optional). Empty, with `problem` set, when
    // something is missing.
    static std::optional<WineSetup> FromEnvironment(std::string& problem);
};

// Points the prefix's COM port `name` (such as "com5") at a Linux device, replacing an earlier
// mapping. Wine looks the link up at every open.
bool MapComPort(const WineSetup& setup, const std::string& name, const std::string& device);
void UnmapComPort(const WineSetup& setup, const std::string& name);

// The real Capstan.exe under wine, copied into a folder of its own whose name holds a blank
// (so each test has its own radio_server.json), with its output captured. Wine runs a Windows
// program in the very process it was started as, so ending the child ends the program.
class WineCapstan : private testsupport::WatchedProgram {
public:
    explicit WineCapstan(const WineSetup& setup);
    ~WineCapstan();
    WineCapstan(const WineCapstan&) = delete;
    WineCapstan& operator=(const WineCapstan&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::filesystem::path ConfigPath() const { return Folder() / "radio_server.json"; }

    // Later starts run wine with the modem-line shim preloaded, so the DTR, RTS and DSR of
    // pseudo-terminals work through the state files in `stateDir`.
    void PreloadModemShim(const std::string& shimPath, const std::string& stateDir);

    // Starts the program with exactly these arguments.
    bool Start(const std::vector<std::string>& args);
    // Starts it with "--port" and a free TCP port and waits until it accepts connections.
    bool StartListening();
    int Port() const { return port_; }

    // Waits until the captured output holds `text` `count` times.
    bool WaitForStdout(const std::string& text, int count = 1) {
        return WatchedProgram::WaitForStdout(text, count, kPatience);
    }
    bool WaitForStderr(const std::string& text, int count = 1) {
        return WatchedProgram::WaitForStderr(text, count, kPatience);
    }
    using WatchedProgram::CountInStdout;
    using WatchedProgram::Signal;
    using WatchedProgram::Stderr;
    using WatchedProgram::Stdout;

    // The exit code once the program has ended, or empty when it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kPatience);

private:
    // Once a run has ended: what it printed goes to the setup's log, once.
    void LogEndedRun();

    WineSetup setup_;
    testsupport::ScratchFolder folder_{"capstan wine-"};
    std::vector<std::string> environment_;
    bool unlogged_ = false;  // a run was started and its output is not in the log yet
    int port_ = 0;
};

}  // namespace wine_test
