// How long a window's query waits on the link while the two poll threads share it, measured
// through the real Capstan against the simulated radio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/latency_summary.h"
#include "core/radio_link.h"
#include "tests/support/capstan_process.h"
#include "tools/sim_radio.h"

namespace {

using Clock = std::chrono::steady_clock;

// The radio, the server and a connected link, made once for all benchmarks.
struct Rig {
    tools::SimRadio radio;
    testsupport::CapstanProcess server;
    core::RadioLink link;  // last, so it stops polling before the server and the radio go
    bool ready = false;

    Rig() {
        if (!radio.Start() || !server.StartListening() ||
            !link.Connect("127.0.0.1", server.Port())) {
            return;
        }
        link.SendConfig(R"({"ports":{"CAT":{"port":")" + radio.PortPath() + R"("}}})");
        ready = link.connected && radio.WaitForCommand("ID", std::chrono::seconds(15));
    }
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

// One query per iteration, at a random moment of the poll cycle (the gap is not timed).
// `radioDelay` makes the radio take that long over each answer, as a real one does.
void QueryLatency(benchmark::State& state, bool polling, std::chrono::milliseconds radioDelay) {
    Rig& rig = TheRig();
    if (!rig.ready) {
        state.SkipWithError("Capstan with the simulated radio did not come up");
        return;
    }
    if (radioDelay.count() > 0) {
        rig.radio.SetReplyDelay(radioDelay);
        rig.radio.SetMode(tools::SimRadio::Mode::Late);
    }
    if (polling) {
        rig.link.StartPolling();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // both cycles under way
    }
    std::mt19937 random(4532);
    std::uniform_int_distribution<int> gapMs(0, 40);
    std::vector<double> waitsMs;
    std::size_t failures = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const std::string answer = rig.link.Query("ID");
        const std::chrono::duration<double> waited = Clock::now() - start;
        state.SetIterationTime(waited.count());
        waitsMs.push_back(waited.count() * 1000.0);
        failures += answer.empty() ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
    }
    if (polling) {
        rig.link.StopPolling();
        rig.link.Connect("127.0.0.1", rig.server.Port());  // StopPolling closed the socket
    }
    rig.radio.SetMode(tools::SimRadio::Mode::Normal);
    bench::SummariseMs(state, waitsMs);
    state.counters["failed"] = static_cast<double>(failures);
}

using std::chrono::milliseconds;

void BM_QueryIdleLink(benchmark::State& state) {
    QueryLatency(state, false, milliseconds(0));
}
void BM_QueryWhilePolling(benchmark::State& state) {
    QueryLatency(state, true, milliseconds(0));
}
// The radio takes range(0) ms over every answer, polls included.
void BM_QueryIdleLinkSlowRadio(benchmark::State& state) {
    QueryLatency(state, false, milliseconds(state.range(0)));
}
void BM_QueryWhilePollingSlowRadio(benchmark::State& state) {
    QueryLatency(state, true, milliseconds(state.range(0)));
}

BENCHMARK(BM_QueryIdleLink)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryWhilePolling)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryIdleLinkSlowRadio)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryWhilePollingSlowRadio)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
