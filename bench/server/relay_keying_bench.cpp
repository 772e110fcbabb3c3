// Keying latency of a PTT relay: from the moment the program raises (or drops) its DSR to the
// moment the server's PTT line follows. The relay polls DSR every 10 ms, so the figures should
// sit between 0 and about 10 ms plus the cost of one poll.
//
// The modem lines of pseudo-terminals go through the test shim, so this must run with it
// preloaded; without it every benchmark reports an error.

#include <benchmark/benchmark.h>

#include <sys/ioctl.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/latency_summary.h"
#include "platform/pseudo_terminal.h"
#include "server/ext_groups.h"
#include "server/radio_server.h"
#include "server/relay_manager.h"
#include "tests/support/modem_lines_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The server with its PTT line on one pseudo-terminal and group -1 (active from the start)
// relaying the program's PTT port on another.
struct Rig {
    platform::PseudoTerminal serverPort;
    platform::PseudoTerminal programPort;
    std::unique_ptr<testsupport::ModemLines> serverLines;
    std::unique_ptr<testsupport::ModemLines> programLines;
    capstan::RadioServer server;
    std::unique_ptr<capstan::RelayManager> relays;
    bool ready = false;

    Rig() {
        if (!testsupport::ModemShimActive() || !serverPort.Open() || !programPort.Open()) {
            return;
        }
        serverLines = std::make_unique<testsupport::ModemLines>(serverPort.SlavePath());
        programLines = std::make_unique<testsupport::ModemLines>(programPort.SlavePath());
        auto ptt = capstan::MakeKeyLine();
        if (!ptt->Open(serverPort.SlavePath(), 38400, 8, 'N', 1.0f, "DTR")) {
            return;
        }
        server.ptt.Exchange(ptt);

        capstan::ExtGroupMap groups;
        capstan::ExtGroup group;
        group.ptt.port = programPort.SlavePath();
        group.pttEnabled = true;
        groups[-1] = group;
        relays = std::make_unique<capstan::RelayManager>(server);
        relays->Start(groups);
        ready = relays->threads.size() == 1;
    }
    ~Rig() {
        if (relays) {
            relays->Stop();
        }
    }

    bool ServerDtr() const { return (serverLines->Bits() & TIOCM_DTR) != 0; }

    // Waits until the server's line is `keyed`, looking every 50 us: close enough to time a
    // 10 ms poll, without holding the shim's state-file lock that the relay needs too.
    bool WaitServerLine(bool keyed) const {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (ServerDtr() != keyed) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return true;
    }
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

// One edge of the program's DSR per iteration, at a random moment of the relay's poll cycle
// (the gap before it is not timed).
void KeyingLatency(benchmark::State& state, bool keyEdge) {
    Rig& rig = TheRig();
    if (!rig.ready) {
        state.SkipWithError("needs the modem-line shim preloaded (LD_PRELOAD, HALYARD_MODEM_DIR)");
        return;
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gapUs(0, 20000);
    std::vector<double> latenciesMs;
    for (auto _ : state) {
        // Put the line in the state before the edge, untimed.
        rig.programLines->SetDsr(!keyEdge);
        if (!rig.WaitServerLine(!keyEdge)) {
            state.SkipWithError("the relay did not follow DSR");
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));

        const auto start = Clock::now();
        rig.programLines->SetDsr(keyEdge);
        if (!rig.WaitServerLine(keyEdge)) {
            state.SkipWithError("the relay did not follow DSR");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        latenciesMs.push_back(ms);
    }
    bench::SummariseMs(state, latenciesMs);
}

void BM_PttKeyLatency(benchmark::State& state) {
    KeyingLatency(state, true);
}
void BM_PttReleaseLatency(benchmark::State& state) {
    KeyingLatency(state, false);
}

BENCHMARK(BM_PttKeyLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_PttReleaseLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
