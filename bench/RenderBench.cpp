#include "BenchStats.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "engine/templates/SceneManager.hpp"

#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/core/Random.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

using namespace cw;

namespace {

constexpr const char* kBurst = "Effects/Gallery/Sparkle";
constexpr int kSprites = 150;
constexpr int kUiElements = 40;
constexpr int kBursts = 5;

// A board-sized load: a 9 x 9 tray of tiles with a cookie on most cells, then a top bar of buttons,
// labels and counters, as the play scene shows them.
std::vector<Text*> BuildScene() {
    std::vector<Text*> counters;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 8;

    static const std::array<const char*, 6> cookies = {"blue", "green", "orange", "purple", "red", "yellow"};
    GameObject* board = GameObject::Create("Board");
    for (int i = 0; i < kSprites; ++i) {
        GameObject* o = GameObject::Create("Sprite", board);
        auto* s = o->AddComponent<SpriteRenderer>();
        const int cell = i < 81 ? i : i - 81;
        o->SetLocalPosition({(cell % 9 - 4) * 0.96f, (cell / 9 - 4) * 0.96f, 0});
        if (i < 81) {
            s->sprite = (cell + cell / 9) % 2 ? "Sprites/Gallery/tile_dark" : "Sprites/Gallery/tile_light";
            s->size = {0.96f, 0.96f};
        } else {
            s->sprite = std::string("Sprites/Board/Cookies/") + cookies[Random::Range(0, 6)];
            s->size = {0.86f, 0.86f};
            s->sortingOrder = 1;
        }
    }

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kUiElements / 2; ++i) {
        GameObject* button = GameObject::Create("Button", canvas);
        auto* rt = button->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.1f + 0.2f * (i % 5), 0.95f - 0.05f * (i / 5)};
        rt->sizeDelta = {180, 90};
        button->AddComponent<Image>()->sprite = "Sprites/Gallery/button_pink";

        GameObject* label = GameObject::Create("Label", button);
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        auto* text = label->AddComponent<Text>();
        // Counters change every frame in play; a few do here so text is laid out again.
        text->text = i % 2 ? "Moves 25" : "步数 25";
        text->fontSize = 36;
        text->alignment = TextAnchor::MiddleCenter;
        if (i < 4) counters.push_back(text);
    }
    return counters;
}

// One frame of the play scene's load (update + render, offscreen software renderer): 150 sprites,
// 40 UI elements (20 images, 20 texts, 4 of them changing every frame) and 5 particle bursts kept
// running through the effect pool. Reports the median and 99th percentile of single frames.
void BM_PlaySceneFrame(benchmark::State& state) {
    App app;
    Random::Seed(12345);
    std::string error;
    auto presentation = Presentation::Open(
        app,
        PresentationOptions::Offscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
        &error);
    if (!presentation) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    const std::vector<Text*> counters = BuildScene();

    int frame = 0;
    const auto keepBurstsRunning = [&] {
        // A finished burst goes back to the pool by itself; throw another at once.
        const int running = frame == 0 ? 0 : kBursts - EffectPool::IdleCount(kBurst);
        for (int i = running; i < kBursts; ++i)
            EffectPool::Spawn(kBurst, {Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), 0});
        for (size_t i = 0; i < counters.size(); ++i)
            counters[i]->text = "Moves " + std::to_string(frame % 30 + static_cast<int>(i));
        ++frame;
    };
    for (int i = 0; i < 60; ++i) {
        keepBurstsRunning();
        app.Step(1.0 / 60);
    }

    bench::Samples samples;
    for (auto _ : state) {
        keepBurstsRunning();
        samples.Time([&] { app.Step(1.0 / 60); });
    }
    samples.Report(state);
    state.counters["sprites"] = kSprites;
    state.counters["ui"] = kUiElements;
    state.counters["bursts_running"] = kBursts - EffectPool::IdleCount(kBurst);
}
// The desktop window's default size and the reference screen of a phone, drawn by SDL's software
// renderer. (Its OpenGL renderer on llvmpipe queues unthrottled frames without bound, so a loop
// like this one would measure the driver's queue rather than the frame.)
BENCHMARK(BM_PlaySceneFrame)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3);

// One frame of the real play scene of level 999 (every piece and layer kind, holes, the HUD and the
// booster tray; pieces drawn through the board's cell masks) while the board waits for a swap.
void BM_PlayLevelFrame(benchmark::State& state) {
    App app;
    Random::Seed(12345);
    std::string error;
    auto presentation = Presentation::Open(
        app, PresentationOptions::Offscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), &error);
    if (!presentation) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    app.Step(0);
    loader->level = 999;
    loader->LoadLevel(false);
    if (!SceneManager::LoadSceneNow("Play")) {
        state.SkipWithError("no Play scene");
        return;
    }
    for (int i = 0; i < 600 && !(Board::Ins() && Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP); ++i)
        app.Step(1.0 / 60);
    if (!Board::Ins() || Board::Ins()->state != GAME_STATE::WAITING_USER_SWAP) {
        state.SkipWithError("the board never waited for a swap");
        return;
    }
    bench::Samples samples;
    for (auto _ : state)
        samples.Time([&] { app.Step(1.0 / 60); });
    samples.Report(state);
}
BENCHMARK(BM_PlayLevelFrame)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3);

} // namespace
