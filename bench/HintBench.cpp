#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"

#include "engine/app/App.hpp"
#include "engine/scene/GameObject.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace cw;

namespace {

// A 9 x 9 board of six colours with a single line to be made: a diagonal pattern in which no swap
// lines up three, and one planted pair with its third piece beside the gap (two swaps make the line).
std::string OneMoveLevel() {
    const char* words[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    nlohmann::json tiles = nlohmann::json::object();
    tiles["0"] = {{"image", "tiles/light_tile.png"}};
    for (int c = 0; c < 6; ++c)
        tiles[std::to_string(c + 1)] = {{"image", std::string("tiles/") + words[c] + ".png"}};
    std::vector<int> items(81);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            items[static_cast<size_t>(r * 9 + c)] = 2 + (r * 3 + c) % 6;
    // Row 4: two of the colour of (4, 4) at its right, the third one row down and one to the left.
    const int colour = items[4 * 9 + 4];
    items[4 * 9 + 5] = colour;
    items[5 * 9 + 3] = colour;
    auto layer = [](const char* name, std::vector<int> data) {
        return nlohmann::json{{"name", name}, {"data", data}};
    };
    nlohmann::json level = {
        {"width", 9},
        {"height", 9},
        {"tilesets", nlohmann::json::array({{{"firstgid", 1}, {"tiles", tiles}}})},
        {"layers", nlohmann::json::array({layer("tile_layer", std::vector<int>(81, 1)), layer("waffle_layer", std::vector<int>(81, 0)),
                                          layer("item_layer", items), layer("cage_layer", std::vector<int>(81, 0))})},
        {"properties",
         {{"cookies", "1,1,1,1,1,1"},
          {"cookies_weight", "1,1,1,1,1,1"},
          {"moves", "20"},
          {"target_1", "2,10,5"},
          {"target_2", ""},
          {"target_3", ""},
          {"target_4", ""},
          {"score_1_star", "100"},
          {"score_2_star", "200"},
          {"score_3_star", "300"}}},
    };
    return level.dump();
}

// The three hint searches in their order, as the idle check runs them, on a board with one move.
void BM_HintSearchOneMove(benchmark::State& state) {
    App app;
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    app.Step(0.02);
    if (!loader->LoadLevelText(OneMoveLevel(), "one-move")) {
        state.SkipWithError(loader->Errors().empty() ? "the level did not load" : loader->Errors()[0].Text().c_str());
        return;
    }
    Board* board = GameObject::Create("Board")->AddComponent<Board>();
    app.Step(0.02);
    bool found = false;
    for (auto _ : state) {
        found = board->GetHintByRainbowItem() || board->GetHintByBreaker() || board->GetHintByColor();
        benchmark::DoNotOptimize(found);
        board->hintItems.clear();
    }
    if (!found) state.SkipWithError("the planted move was not found");
}

} // namespace

BENCHMARK(BM_HintSearchOneMove)->Unit(benchmark::kMicrosecond);
