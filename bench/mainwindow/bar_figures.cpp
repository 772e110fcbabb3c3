// Figures of the HalyardDeck bar, measured in-process with the program's own start-up code:
//   1. start to first frequency shown: from StartHalyardDeck (settings, database, window,
//      Capstan started beside this program) until the Rx readout shows the simulated radio's
//      frequency; several rounds, each with a new home folder and database.
//   2. CPU time per minute of this program (the bar and its poll threads) and of Capstan while
//      connected and idle, read from /proc over the measuring time.
// Run it on a display: bench/mainwindow/run_bar_figures BUILD_DIR [SECONDS] [ROUNDS].
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/config_store.h"
#include "core/radio_link.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar/startup.h"
#include "mainwindow/radio_server/server_control.h"
#include "platform/process.h"
#include "tests/mainwindow/event_pump.h"
#include "tests/support/free_port.h"
#include "tests/support/process_table.h"
#include "tools/sim_radio.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using gui_test::PumpUntil;

namespace {

// Does nothing in OnInit, so CallOnInit in main succeeds without a window; the bar is made later
// by StartHalyardDeck, once per round.
class FiguresApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Runs the real event loop (no busy pumping) for the given time.
void RunLoopFor(std::chrono::milliseconds duration) {
    // A nested loop exited by a one-shot timer: while it waits, the bar's own timers, poll results
    // and events still run, which is the idle work the CPU figures are meant to catch.
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(static_cast<int>(duration.count()));
    loop.Run();
}

// User plus system CPU time of a process, in clock ticks.
long long CpuTicks(int pid) {
    // The command name in /proc/PID/stat sits in parentheses and may hold spaces, so parsing
    // starts after the last ')'; close + 2 skips ") ". For "1234 (my prog) S 1 …" the first field
    // read is "S", field 3. An unreadable file (such as pid -1) gives an empty line and so -1.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // Fields are counted from 3 to match the stat numbering; utime is field 14 and stime field 15,
    // and reading stops at stime.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            utime = std::stoll(field);
        } else if (index == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

// The first process running the program, or -1 when none is left; used both to measure Capstan and
// to wait for it to end.
int ServerPid(const fs::path& program) {
    const std::vector<int> pids = testsupport::ProcessesOf(program);
    return pids.empty() ? -1 : pids.front();
}

}  // namespace

// Declares the app without a main, so main below starts and stops the toolkit itself with
// wxEntryStart and wxEntryCleanup.
wxIMPLEMENT_APP_NO_MAIN(FiguresApp);

int main(int argc, char** argv) {
    // Line-buffered, so each round's figure appears at once even when the output is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    // Only the program name reaches the toolkit, so SECONDS and ROUNDS are not taken as toolkit
    // options.
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bar_figures: the toolkit did not start (no display?)\n");
        return 1;
    }
    // ServerPid takes the first process of the program, so another Capstan could be measured and
    // waited on in place of the one this run starts.
    if (platform::IsProcessRunning(mainwindow::kServerProgramName)) {
        std::fprintf(stderr, "bar_figures: a Capstan runs already; stop it first\n");
        return 1;
    }
    const fs::path server = mainwindow::ServerProgramPath();
    // The built Capstan goes where the program looks for it; it is removed again at the end, with
    // its radio_server.json.
    fs::copy_file(HALYARD_CAPSTAN, server, fs::copy_options::overwrite_existing);
    const fs::path work =
        fs::temp_directory_path() / ("halyard-figures-" + std::to_string(getpid()));

    tools::SimRadio radio;
    if (!radio.Start()) {
        std::fprintf(stderr, "bar_figures: no pseudo-terminal\n");
        return 1;
    }
    // One port for all rounds, written into each round's database as radio_com_port.
    const int port = testsupport::FreePort();
    std::vector<double> startMs;
    int status = 0;
    {
        wxGUIEventLoop loop;
        // Makes this loop the active one for all rounds, so the start-up code and PumpUntil have a
        // loop to dispatch through.
        wxEventLoopActivator active(&loop);
        for (int round = 1; round <= rounds; ++round) {
            const fs::path home = work / ("home" + std::to_string(round));
            fs::create_directories(home);
            const fs::path database = home / "halyard.sqlite";
            {
                // The singleton store is opened, given the CAT port and the Capstan port, and
                // closed before the start, so the program finds them in this database through the
                // new HOME's .halyard.json.
                core::ConfigStore& store = core::ConfigStore::Instance();
                store.Open(database.string());
                store.SavePort("cat", {{"port_name", radio.PortPath()}});
                store.SetConfig("radio_com_port", std::to_string(port));
                store.Close();
            }
            std::ofstream(home / ".halyard.json")
                << "{\"database_path\": \"" << database.string() << "\"}\n";
            setenv("HOME", home.c_str(), 1);

            const auto start = Clock::now();
            MainWindow* bar = StartHalyardDeck();
            // The Rx readout must match exactly, leading space included; a null bar counts as not
            // shown and skips the wait.
            const bool shown =
                bar != nullptr &&
                PumpUntil([&] { return bar->rxReadout->GetValue() == " 14,074,000"; }, 30s);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // One failed round ends all rounds with status 1; the rounds already timed are still
            // summarised.
            if (!shown) {
                std::fprintf(stderr, "bar_figures: round %d showed no frequency\n", round);
                status = 1;
                break;
            }
            startMs.push_back(ms);
            std::printf("start to first frequency, round %d: %.0f ms\n", round, ms);

            // CPU is measured once, in the last round, so the start-up figures are not affected by
            // a minute of idling.
            if (round == rounds) {
                PumpUntil([] { return wxTopLevelWindows.size() == 1; }, 10s);  // splash gone
                const int serverPid = ServerPid(server);
                RunLoopFor(2s);  // settle
                // Ticks of this whole process, bar and poll threads alike. With no server pid both
                // reads give -1 and the difference is 0.
                const long long deckBefore = CpuTicks(getpid());
                const long long serverBefore = CpuTicks(serverPid);
                RunLoopFor(std::chrono::seconds(seconds));
                const long long deckTicks = CpuTicks(getpid()) - deckBefore;
                const long long serverTicks = CpuTicks(serverPid) - serverBefore;
                // Ticks become seconds through the kernel's tick rate, then are scaled to a
                // minute: 45 ticks over 30 s at 100 ticks/s is 0.45 s × 2 = 0.90 s per minute.
                const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
                const double perMinute = 60.0 / seconds;
                std::printf(
                    "connected and idle for %d s, CPU per minute: HalyardDeck %.2f s, "
                    "Capstan %.2f s\n",
                    seconds, deckTicks * tick * perMinute, serverTicks * tick * perMinute);
            }
            bar->Close(true);  // ends Capstan through "QUIT"
            // Waiting for the windows and then the server process to be gone keeps the next round
            // from starting while the old Capstan still holds the port.
            PumpUntil([] { return wxTopLevelWindows.empty(); }, 10s);
            PumpUntil([&] { return ServerPid(server) < 0; }, 10s);
        }
    }
    if (!startMs.empty()) {
        // After sorting, the median is the middle element, or the upper of the two middles for an
        // even count: with 4 rounds it is startMs[2].
        std::sort(startMs.begin(), startMs.end());
        std::printf(
            "start to first frequency: median %.0f ms, range %.0f-%.0f ms over %zu rounds\n",
            startMs[startMs.size() / 2], startMs.front(), startMs.back(), startMs.size());
    }
    radio.Stop();
    fs::remove(server);
    fs::remove(server.parent_path() / "radio_server.json");
    fs::remove_all(work);
    wxEntryCleanup();
    return status;
}
