// The round trip of the query "FA" through Capstan to the simulated radio and back, beside the
// same query written straight to a simulated radio's pseudo-terminal, and 20 clients at once.
//
// The direct path uses a second simulated radio, opened the way Capstan opens its CAT port
// (platform::SerialDevice on the pseudo-terminal), because Capstan holds its own port
// exclusively. The difference between the two is what Capstan adds: the TCP hop, the framing,
// the verb table and the CAT exchange with its drain.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial_device.h"
#include "tests/support/capstan_process.h"
#include "tools/sim_radio.h"

namespace {

using testsupport::CapstanClient;
using testsupport::CapstanProcess;

constexpr const char* kAnswer = "FA014074000";
constexpr int kConcurrentClients = 20;
constexpr int kQueriesPerClient = 25;

// One Capstan with its CAT port on a simulated radio, shared by the benchmarks below.
struct CapstanBench {
    CapstanBench() {
        ok = radio.Start() && server.StartListening() && control.Connect(server.Port()) &&
             control.Ask("CFG{\"ports\":{\"CAT\":{\"port\":\"" + radio.PortPath() + "\"}}}") ==
                 "CFG_OK" &&
             server.WaitForStdout("Radio ID: ID0761");
    }
    ~CapstanBench() { control.Ask("QUIT"); }

    tools::SimRadio radio;
    CapstanProcess server;
    CapstanClient control;
    bool ok = false;
};

CapstanBench& Bench() {
    static CapstanBench bench;
    return bench;
}

void BM_CapstanRoundTrip(benchmark::State& state) {
    CapstanBench& bench = Bench();
    CapstanClient client;
    if (!bench.ok || !client.Connect(bench.server.Port())) {
        state.SkipWithError("Capstan with the simulated radio did not start");
        return;
    }
    for (auto _ : state) {
        if (client.Ask("FA") != kAnswer) {
            state.SkipWithError("wrong answer");
            break;
        }
    }
}
BENCHMARK(BM_CapstanRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DirectPtyRoundTrip(benchmark::State& state) {
    tools::SimRadio radio;
    platform::SerialDevice port;
    if (!radio.Start() || !port.Open(radio.PortPath(), platform::LineSettings{})) {
        state.SkipWithError("simulated radio did not start");
        return;
    }
    for (auto _ : state) {
        port.Write("FA;");
        std::string answer;
        char c = 0;
        while (port.ReadByte(c, 1000) && c != ';') {
            answer.push_back(c);
        }
        if (answer != kAnswer) {
            state.SkipWithError("wrong answer");
            break;
        }
    }
}
BENCHMARK(BM_DirectPtyRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 20 clients each asking "FA" in turn: the exchanges queue on the CAT port, so this measures
// the throughput of the one radio line and that no client gets a wrong or missing answer.
void BM_TwentyClientsAtOnce(benchmark::State& state) {
    CapstanBench& bench = Bench();
    if (!bench.ok) {
        state.SkipWithError("Capstan with the simulated radio did not start");
        return;
    }
    std::vector<std::unique_ptr<CapstanClient>> clients;
    for (int i = 0; i < kConcurrentClients; ++i) {
        clients.push_back(std::make_unique<CapstanClient>());
        if (!clients.back()->Connect(bench.server.Port())) {
            state.SkipWithError("connect failed");
            return;
        }
    }
    std::atomic<int> errors{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (auto& client : clients) {
            threads.emplace_back([&client, &errors] {
                for (int q = 0; q < kQueriesPerClient; ++q) {
                    if (client->Ask("FA") != kAnswer) {
                        ++errors;
                    }
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    state.counters["errors"] = errors.load();
    state.counters["queries"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kConcurrentClients * kQueriesPerClient,
        benchmark::Counter::kIsRate);
    if (errors.load() != 0) {
        state.SkipWithError("some clients got a wrong or missing answer");
    }
}
BENCHMARK(BM_TwentyClientsAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
