#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace cw::bench {

inline double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

inline double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    const auto k = static_cast<size_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// Times single runs of something a player waits for, in wall and thread CPU time: wall time is what
// the player feels, CPU time the same run without the other programs of a busy machine.
class Samples {
public:
    template <typename F> void Time(F&& run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMicros();
        run();
        cpu_.push_back(ThreadCpuMicros() - cpuStart);
        wall_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // median_us, p99_us, cpu_median_us, cpu_p99_us.
    void Report(benchmark::State& state) const {
        state.counters["median_us"] = Percentile(wall_, 0.5);
        state.counters["p99_us"] = Percentile(wall_, 0.99);
        state.counters["cpu_median_us"] = Percentile(cpu_, 0.5);
        state.counters["cpu_p99_us"] = Percentile(cpu_, 0.99);
    }

private:
    std::vector<double> wall_;
    std::vector<double> cpu_;
};

} // namespace cw::bench
