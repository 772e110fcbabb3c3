#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// Adds the median, 95th and 99th percentile and the maximum of `samplesMs` (sorted here) as
// the counters median_ms, p95_ms, p99_ms and max_ms; nothing when there are none.
inline void SummariseMs(benchmark::State& state, std::vector<double>& samplesMs) {
    if (samplesMs.empty()) {
        return;
    }
    std::sort(samplesMs.begin(), samplesMs.end());
    const auto at = [&](double fraction) {
        return samplesMs[static_cast<std::size_t>(fraction *
                                                  static_cast<double>(samplesMs.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samplesMs.back();
}

}  // namespace bench
