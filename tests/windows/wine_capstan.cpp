/*
 * Runs the real Capstan.exe under wine for the Windows tests and keeps a log of what each run
 * prints. FromEnvironment gathers the loader, prefix, program and log paths from environment
 * variables and refuses a prefix or program that is not there. WineCapstan copies the program into
 * its own scratch folder, starts it through WatchedProgram with the setup's environment or one
 * with the modem shim preloaded, and StartListening retries random ports until the server reports
 * a probe connection. Start, WaitForExit and the destructor all call LogEndedRun, so each ended
 * run's output reaches the log exactly once.
 */
#include "wine_capstan.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "platform/tcp_client.h"
#include "platform/tcp_socket.h"

namespace wine_test {
namespace {

// Ports below the kernel's ephemeral range, so outgoing connections rarely hold one.
constexpr int kFirstPort = 20000;
constexpr int kLastPort = 32000;
constexpr int kPortAttempts = 20;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Wine finds a COM port as an entry in the prefix's dosdevices folder: "com5" is
// prefix/dosdevices/com5.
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
    // A prefix that has been booted has a dosdevices folder, so its absence marks an unusable
    // prefix.
    if (setup.prefix.empty() || !std::filesystem::is_directory(setup.prefix / "dosdevices")) {
        problem = "WINEPREFIX must name a booted wine prefix (run tools/check-windows)";
        return std::nullopt;
    }
    if (setup.capstan.empty() || !std::filesystem::is_regular_file(setup.capstan)) {
        problem = "HALYARD_CAPSTAN_EXE must name Capstan.exe (run tools/check-windows)";
        return std::nullopt;
    }
    // Wine's own diagnostics would mix with the program's standard error.
    if (std::getenv("WINEDEBUG") == nullptr) {
        // Added only when the caller has not chosen a WINEDEBUG of their own.
        setup.environment.push_back("WINEDEBUG=-all");
    }
    return setup;
}

bool MapComPort(const WineSetup& setup, const std::string& name, const std::string& device) {
    // create_symlink fails when the link already exists, so an earlier mapping is removed first.
    UnmapComPort(setup, name);
    std::error_code error;
    std::filesystem::create_symlink(device, ComLink(setup, name), error);
    return !error;
}

void UnmapComPort(const WineSetup& setup, const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(ComLink(setup, name), ignored);
}

WineCapstan::WineCapstan(const WineSetup& setup) : setup_(setup), environment_(setup.environment) {
    // Without an error_code argument copy_file throws on failure, including when the target
    // already exists.
    std::filesystem::copy_file(setup_.capstan, Folder() / "Capstan.exe");
}

WineCapstan::~WineCapstan() {
    // "QUIT" first: wine answers a process killed outright with a dump of all its objects.
    if (Running() && port_ > 0) {
        platform::TcpSocket client = platform::ConnectTcp("127.0.0.1", port_, 1000);
        if (client.IsOpen() && client.Send("QUIT;")) {
            WaitForExit();
        }
    }
    Kill();  // before the folder goes
    LogEndedRun();
}

void WineCapstan::PreloadModemShim(const std::string& shimPath, const std::string& stateDir) {
    // Rebuilt from the setup each time, so repeated calls do not stack entries.
    environment_ = setup_.environment;
    environment_.push_back("LD_PRELOAD=" + shimPath);
    environment_.push_back("HALYARD_MODEM_DIR=" + stateDir);
}

bool WineCapstan::Start(const std::vector<std::string>& args) {
    Kill();
    // The previous run is ended and logged before a new one replaces its captured output.
    LogEndedRun();
    std::vector<std::string> words{(Folder() / "Capstan.exe").string()};
    words.insert(words.end(), args.begin(), args.end());
    unlogged_ = WatchedProgram::Start(setup_.wine, words, environment_);
    return unlogged_;
}

bool WineCapstan::StartListening() {
    std::random_device random;
    std::uniform_int_distribution<int> ports(kFirstPort, kLastPort);
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const int port = ports(random);
        if (!Start({"--port", std::to_string(port)})) {
            return false;
        }
        // Set before probing so the destructor can send QUIT even if this attempt fails.
        port_ = port;
        // A probe connection that this server reports as its own proves the port is ours.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // The loop also ends when the program exits, such as when the port was taken; the next
        // attempt tries another port.
        while (std::chrono::steady_clock::now() < deadline && Running()) {
            platform::TcpSocket probe = platform::ConnectTcp("127.0.0.1", port, 1000);
            if (!probe.IsOpen()) {
                std::this_thread::sleep_for(20ms);
                continue;
            }
            const bool ours = WaitForStdout("[radio_server] Client connected.");
            probe.Close();
            if (ours) {
                // Waiting for the disconnect too keeps the probe's lines ahead of anything a test
                // connects afterwards.
                return WaitForStdout("[radio_server] Client disconnected.");
            }
        }
        if (Running()) {
            return false;  // neither bound elsewhere nor serving: something else is wrong
        }
    }
    return false;
}

std::optional<int> WineCapstan::WaitForExit(std::chrono::milliseconds timeout) {
    const std::optional<int> code = WatchedProgram::WaitForExit(timeout);
    if (code) {
        LogEndedRun();
    }
    return code;
}

void WineCapstan::LogEndedRun() {
    if (!unlogged_) {
        return;
    }
    // A zero timeout only polls whether the run has ended.
    const std::optional<int> code = WatchedProgram::WaitForExit(0ms);
    if (!code) {
        return;  // still running
    }
    // Cleared before the log check, so a run without a log is also considered only once.
    unlogged_ = false;
    if (setup_.log.empty()) {
        return;
    }
    std::ofstream log(setup_.log, std::ios::app | std::ios::binary);
    log << "---- Capstan.exe in " << Folder().string() << ", exit " << *code << "\n"
        << "-- stdout:\n"
        << Stdout() << "-- stderr:\n"
        << Stderr() << "-- end\n";
}

}  // namespace wine_test
