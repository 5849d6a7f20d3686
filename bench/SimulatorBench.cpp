// Whole simulated games, opening to result, as a level designer runs them: moves and games per
// second of one core (thread CPU time, so a busy machine does not count against them).
#include "BenchStats.hpp"

#include "play/LevelSimulator.hpp"

#include "engine/core/Log.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using cw::BoardBot;
using cw::LevelSimulator;

void RunGames(benchmark::State& state, LevelSimulator::Options options) {
    cw::Log::SetConsoleEnabled(false);
    options.jobs = 1;
    int64_t moves = 0, games = 0, stepped = 0, passed = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = cw::bench::ThreadCpuMicros();
        const LevelSimulator::Result r = LevelSimulator::Run(options);
        cpu += cw::bench::ThreadCpuMicros() - start;
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        moves += r.moves;
        games += r.games;
        stepped += r.framesStepped;
        passed += r.framesPassed;
        options.seed += static_cast<uint32_t>(options.games);
    }
    const double seconds = cpu / 1e6;
    state.counters["moves_per_cpu_s"] = seconds > 0 ? static_cast<double>(moves) / seconds : 0;
    state.counters["games_per_cpu_s"] = seconds > 0 ? static_cast<double>(games) / seconds : 0;
    state.counters["moves_per_game"] = games ? static_cast<double>(moves) / static_cast<double>(games) : 0;
    // How much of the virtual clock the fast path passed by.
    state.counters["frames_passed"] =
        stepped + passed > 0 ? static_cast<double>(passed) / static_cast<double>(stepped + passed) : 0;
}

// Shipped levels 5, 17 and 999 with the random and the greedy bot; the fast path, and the
// frame-stepped game it is checked against (stepped:1).
void BM_WholeGames(benchmark::State& state) {
    LevelSimulator::Options options;
    options.level = static_cast<int>(state.range(0));
    options.bot = state.range(1) ? BoardBot::Kind::Greedy : BoardBot::Kind::Random;
    options.frameStepped = state.range(2) != 0;
    options.games = 4;
    RunGames(state, options);
}
BENCHMARK(BM_WholeGames)
    ->ArgNames({"level", "greedy", "stepped"})
    ->ArgsProduct({{5, 17, 999}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The peer workload: a 9 x 9 board of six colours, specials on, 30-move games, a uniformly chosen
// possible swap each move, every cascade resolved.
void BM_PeerWorkload(benchmark::State& state) {
    LevelSimulator::Options options;
    options.file = (std::filesystem::path(CRUMBWISE_BENCH_DIR) / "levels" / "peer-9x9.json").string();
    options.bot = BoardBot::Kind::Random;
    options.frameStepped = state.range(0) != 0;
    options.games = 4;
    RunGames(state, options);
}
BENCHMARK(BM_PeerWorkload)
    ->ArgNames({"stepped"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What every game pays before its first move and after its last: a game given no time at all opens
// (a new App, string tables, level, Play scene, two frames), gives up at once and is torn down.
void BM_GameSetUp(benchmark::State& state) {
    cw::Log::SetConsoleEnabled(false);
    LevelSimulator::Options options;
    options.level = 5;
    options.games = 20;
    options.jobs = 1;
    options.maxGameSeconds = 0;
    int64_t games = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = cw::bench::ThreadCpuMicros();
        const LevelSimulator::Result r = LevelSimulator::Run(options);
        cpu += cw::bench::ThreadCpuMicros() - start;
        if (!r.error.empty() || r.moves != 0) {
            state.SkipWithError(r.error.empty() ? "a game without time made moves" : r.error.c_str());
            break;
        }
        games += r.games;
    }
    state.counters["cpu_ms_per_game"] = games ? cpu / 1e3 / static_cast<double>(games) : 0;
}
BENCHMARK(BM_GameSetUp)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
