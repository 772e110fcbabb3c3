#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

    // From HALYARD_WINE (default /usr/lib/wine/wine64), WINEPREFIX, HALYARD_CAPSTAN_EXE and
    // HALYARD_WINE_LOG (optional). Empty, with `problem` set, when something is missing.
    static std::optional<WineSetup> FromEnvironment(std::string& problem);
};

// Points the prefix's COM port `name` (such as "com5") at a Linux device, replacing an earlier
// mapping. Wine looks the link up at every open.
bool MapComPort(const WineSetup& setup, const std::string& name, const std::string& device);
void UnmapComPort(const WineSetup& setup, const std::string& name);

// The real Capstan.exe under wine, copied into a folder of its own whose name holds a blank
// (so each test has its own radio_server.json), with its output captured. Every run is bounded
// by `timeout`, and the whole process group is killed when a test ends early.
class WineCapstan {
public:
    explicit WineCapstan(const WineSetup& setup);
    ~WineCapstan();
    WineCapstan(const WineCapstan&) = delete;
    WineCapstan& operator=(const WineCapstan&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path ConfigPath() const { return folder_ / "radio_server.json"; }

    // Later starts run wine with the modem-line shim preloaded, so the DTR, RTS and DSR of
    // pseudo-terminals work through the state files in `stateDir`.
    void PreloadModemShim(const std::string& shimPath, const std::string& stateDir);

    // Starts the program with exactly these arguments.
    bool Start(const std::vector<std::string>& args);
    // Starts it with "--port" and a free TCP port and waits until it accepts connections.
    bool StartListening();
    int Port() const { return port_; }

    // Waits until the captured output holds `text` `count` times.
    bool WaitForStdout(const std::string& text, int count = 1);
    bool WaitForStderr(const std::string& text, int count = 1);
    std::string Stdout() const;
    std::string Stderr() const;
    int CountInStdout(const std::string& text) const;

    // The exit code once the program has ended, or empty when it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kPatience);

private:
    bool Running();
    void Kill();
    void ReadPipe(int fd, std::string& into);
    bool WaitFor(const std::string& which, const std::string& text, int count);
    void AppendToLog();

    WineSetup setup_;
    std::filesystem::path folder_;
    std::vector<std::string> extraEnvironment_;
    int pid_ = -1;
    std::optional<int> exitCode_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;  // the program has exited; readers stop once the pipes run dry
    std::string stdout_;
    std::string stderr_;
    std::thread stdoutReader_;
    std::thread stderrReader_;
};

}  // namespace wine_test
