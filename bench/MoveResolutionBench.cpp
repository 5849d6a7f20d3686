#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "progress/Configure.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

using namespace cw;

namespace {

// A 9 x 9 level of random cookies in six colours, every cell a light tile.
std::string NineByNine() {
    using nlohmann::json;
    const std::vector<int> tiles(81, 1), items(81, 2), none(81, 0);
    const json level = {
        {"width", 9},
        {"height", 9},
        {"tilesets", json::array({json{{"firstgid", 1},
                                       {"tiles",
                                        {{"0", {{"image", "tiles/light_tile.png"}}},
                                         {"1", {{"image", "tiles/random_item.png"}}}}}}})},
        {"layers",
         json::array(
             {json{{"name", "tile_layer"}, {"data", tiles}}, json{{"name", "waffle_layer"}, {"data", none}},
              json{{"name", "item_layer"}, {"data", items}}, json{{"name", "cage_layer"}, {"data", none}}})},
        {"properties",
         {{"cookies", "1,1,1,1,1,1"},
          {"cookies_weight", "1,1,1,1,1,1"},
          {"moves", "1000000"},
          {"target_1", "2,1000000,5"},
          {"target_2", ""},
          {"target_3", ""},
          {"target_4", ""},
          {"score_1_star", "100"},
          {"score_2_star", "200"},
          {"score_3_star", "300"}}},
    };
    return level.dump();
}

// The play scene's objects for one level on a headless App.
struct Level {
    std::unique_ptr<App> app = std::make_unique<App>();
    VirtualClock clock{*app, 0.02};
    Board* board = nullptr;

    Level() {
        auto* configure = GameObject::Create("Configure")->AddComponent<Configure>();
        configure->swapTime = 0.2f;
        configure->destroyTime = 0.2f;
        configure->dropTime = 0.1f;
        configure->changingTime = 0.25f;
        configure->scoreItem = 20;
        configure->encouragingPopup = 3;
        configure->checkSwap = true;
        auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        clock.Frames(1);
        loader->level = 7;
        loader->LoadLevelText(NineByNine(), "bench");
        board = GameObject::Create("Board")->AddComponent<Board>();
        clock.Frames(1);
    }

    bool Settled() const {
        return board->matching == 0 && !board->lockSwap && board->destroyingItems == 0 &&
               board->droppingItems == 0 && board->state == GAME_STATE::WAITING_USER_SWAP;
    }

    int ColorAt(int i, int j) const {
        const Node* n = board->GetNode(i, j);
        return n && n->item && n->item->Matchable() && n->item->Movable() ? n->item->color : 0;
    }

    // Whether the colours, with cells a and b exchanged, line up three through a or b.
    bool MakesLine(int ai, int aj, int bi, int bj) const {
        auto colour = [&](int i, int j) {
            if (i == ai && j == aj) return ColorAt(bi, bj);
            if (i == bi && j == bj) return ColorAt(ai, aj);
            return ColorAt(i, j);
        };
        for (auto [i, j] : {std::pair{ai, aj}, std::pair{bi, bj}}) {
            const int c = colour(i, j);
            if (c == 0) continue;
            int row = 1, col = 1;
            for (int k = j - 1; k >= 0 && colour(i, k) == c; --k)
                ++row;
            for (int k = j + 1; k < 9 && colour(i, k) == c; ++k)
                ++row;
            for (int k = i - 1; k >= 0 && colour(k, j) == c; --k)
                ++col;
            for (int k = i + 1; k < 9 && colour(k, j) == c; ++k)
                ++col;
            if (row >= 3 || col >= 3) return true;
        }
        return false;
    }

    // Starts the first swap, in cell order, that makes a line; false when there is none.
    bool StartMove() {
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) {
                if (!ColorAt(i, j)) continue;
                if (j + 1 < 9 && ColorAt(i, j + 1) && MakesLine(i, j, i, j + 1)) {
                    board->GetNode(i, j)->item->SwapDirection(Vector3(-0.5f, 0, 0));
                    return true;
                }
                if (i + 1 < 9 && ColorAt(i + 1, j) && MakesLine(i, j, i + 1, j)) {
                    board->GetNode(i, j)->item->SwapDirection(Vector3(0, 0.5f, 0));
                    return true;
                }
            }
        return false;
    }
};

// One move's resolution on a 9 x 9 board of six colours, from the swap to the settled board, on the
// virtual clock at 0.02 s a frame: the swap, every wave of the cascade, the refills.
void BM_MoveResolution(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Random::Seed(12345);
    auto level = std::make_unique<Level>();
    int64_t frames = 0, moves = 0, rebuilt = 0;
    for (auto _ : state) {
        if (!level->StartMove()) {
            state.PauseTiming();
            level = std::make_unique<Level>();
            ++rebuilt;
            state.ResumeTiming();
            if (!level->StartMove()) continue;
        }
        level->board->moveLeft = 1000;
        int f = 0;
        do {
            level->clock.Frames(1);
            ++f;
        } while (!level->Settled() && f < 5000);
        frames += f;
        ++moves;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["frames/move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0;
    state.counters["rebuilt"] = static_cast<double>(rebuilt);
    // Every frame calls three hooks on each of them: the engine's share of a move grows with it.
    state.counters["components"] = level->app->GetWorld().ComponentCount();
}
BENCHMARK(BM_MoveResolution)->Unit(benchmark::kMicrosecond);

} // namespace
