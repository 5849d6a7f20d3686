#include "board/Board.hpp"
#include "board/BoardBot.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/World.hpp"

#include <benchmark/benchmark.h>

using namespace cw;

namespace {

// Level 6 of the shipped levels: a full 9 x 9 grid of random pieces.
constexpr int kFullLevel = 6;

LevelLoader* StartLoader(int level) {
    GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    App::Current()->Step(0);
    LevelLoader* loader = LevelLoader::instance();
    loader->level = level;
    return loader;
}

// A full 9 x 9 board at rest, the same one every time.
Board* FullBoard(App& app) {
    Random::Seed(12345);
    StartLoader(kFullLevel)->LoadLevel(false);
    Board* board = GameObject::Create("Board")->AddComponent<Board>();
    app.Step(0);
    return board;
}

// The board scan the resolution runs after every fall, on a full 9 x 9 board at rest.
void BM_GetMatchesFullBoard(benchmark::State& state) {
    App app;
    Board* board = FullBoard(app);
    size_t lines = 0;
    for (auto _ : state) {
        auto matches = board->GetMatches(FIND_DIRECTION::NONE, 3);
        lines += matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["cells"] = static_cast<double>(board->nodes.size());
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetMatchesFullBoard)->Unit(benchmark::kMicrosecond);

// The same scan on a board full of lines: a horizontal line of three in every row.
void BM_GetMatchesBoardOfLines(benchmark::State& state) {
    App app;
    Board* board = FullBoard(app);
    for (auto& node : board->nodes) {
        if (node->item) app.GetWorld().DestroyImmediate(node->item->gameObject());
        node->InstantiateItem(ItemKind::PlainCookie(1 + (node->j / 3 + node->i) % 3));
    }
    size_t lines = 0;
    for (auto _ : state) {
        auto matches = board->GetMatches(FIND_DIRECTION::NONE, 3);
        lines += matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetMatchesBoardOfLines)->Unit(benchmark::kMicrosecond);

// The bots' look at the board before each move: every neighbouring swap tried on a full 9 x 9 board
// at rest, and the choice among them.
void BM_BotChoose(benchmark::State& state) {
    App app;
    Board* board = FullBoard(app);
    const auto kind = state.range(0) ? BoardBot::Kind::Greedy : BoardBot::Kind::Random;
    size_t chosen = 0;
    for (auto _ : state) {
        const auto move = BoardBot::Choose(*board, kind);
        chosen += move.has_value();
        benchmark::DoNotOptimize(move);
    }
    state.counters["moves"] = static_cast<double>(BoardBot::PossibleMoves(*board).size());
    state.counters["chosen"] = static_cast<double>(chosen) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotChoose)->ArgName("greedy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What opening a level costs: reading its file, building the grid from templates and clearing the
// ready-made lines.
void BM_LevelLoadAndGeneration(benchmark::State& state) {
    App app;
    Random::Seed(12345);
    LevelLoader* loader = StartLoader(kFullLevel);
    for (auto _ : state) {
        loader->LoadLevel(false);
        GameObject* object = GameObject::Create("Board");
        object->AddComponent<Board>();
        app.Step(0);
        state.PauseTiming();
        app.GetWorld().DestroyImmediate(object);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoadAndGeneration)->Unit(benchmark::kMillisecond);

} // namespace
