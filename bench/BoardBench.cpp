#include "BenchStats.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <benchmark/benchmark.h>

using namespace cw;

namespace {

// The level loader as the start-up scene leaves it: alive and started.
LevelLoader* StartLoader(App& app) {
    GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    app.Step(0);
    return LevelLoader::instance();
}

// Reading a shipped level from its bundle into the level definition (file, tileset, every layer).
void BM_LevelLoad(benchmark::State& state) {
    App app;
    Random::Seed(12345);
    LevelLoader* loader = StartLoader(app);
    bench::Samples samples;
    for (auto _ : state) {
        loader->level = static_cast<int>(state.range(0));
        samples.Time([&] { loader->LoadLevel(false); });
        if (!loader->IsPlayable()) {
            state.SkipWithError("level not playable");
            return;
        }
    }
    samples.Report(state);
    state.counters["cells"] = loader->row * loader->column;
}
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(5)->Arg(999)->Unit(benchmark::kMicrosecond);

// What the player waits for when the play scene opens: the level loaded, then the whole board built
// on the board's first frame (nodes, tiles, borders, layers, pieces, masks). Tearing the board
// down again is left out.
void BM_LevelLoadAndBoard(benchmark::State& state) {
    App app;
    Random::Seed(12345);
    LevelLoader* loader = StartLoader(app);
    bench::Samples samples;
    int objects = 0;
    for (auto _ : state) {
        GameObject* board = nullptr;
        samples.Time([&] {
            loader->level = static_cast<int>(state.range(0));
            loader->LoadLevel(false);
            board = GameObject::Create("Board");
            board->AddComponent<Board>();
            app.Step(1.0 / 60);
        });
        state.PauseTiming();
        if (Board::Ins()->nodes.empty()) {
            state.SkipWithError("no board built");
            return;
        }
        objects = static_cast<int>(board->GetComponentsInChildren<Component>(true).size());
        app.GetWorld().Destroy(board);
        app.Step(1.0 / 60);
        state.ResumeTiming();
    }
    samples.Report(state);
    state.counters["cells"] = loader->row * loader->column;
    state.counters["components"] = objects;
}
BENCHMARK(BM_LevelLoadAndBoard)->Arg(1)->Arg(5)->Arg(999)->Unit(benchmark::kMicrosecond);

} // namespace
