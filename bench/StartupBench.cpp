#include "BenchStats.hpp"

#include "client/Client.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "progress/MapScene.hpp"

#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/core/UserData.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/RectTransform.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace cw;

namespace {

constexpr double kFrame = 1.0 / 60;

// A player data folder of the benchmark's own, so no run sees another's store.
class BenchFolders {
public:
    BenchFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        std::filesystem::create_directories(path_ / "store");
        KeyValueStore::SetDefaultFolder(path_ / "store");
        UserData::SetFolder(path_ / "user");
    }
    ~BenchFolders() {
        KeyValueStore::SetDefaultFolder({});
        UserData::SetFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

// From nothing to the first splash frame the player can tap: the window (offscreen, software renderer,
// 540 x 960), the splash scene, the client started, one frame drawn. Resource caches start cold.
void BM_StartupToInteractiveSplash(benchmark::State& state) {
    BenchFolders folders;
    for (auto _ : state) {
        Resources::ClearCache();
        Templates::ClearCache();
        App app;
        auto presentation = Presentation::Open(app, PresentationOptions::Offscreen(540, 960), nullptr);
        if (!presentation) {
            state.SkipWithError("no offscreen video");
            return;
        }
        SceneManager::LoadSceneNow("Splash");
        do {
            app.Step(kFrame);
        } while (!Client::IsInited());
        app.GetWorld().DestroyAll();
    }
}
BENCHMARK(BM_StartupToInteractiveSplash)->Unit(benchmark::kMillisecond)->Iterations(10);

// The map's share of reaching the interactive map from the splash screen: its scene built with every
// level button, started and drawn once (the loading picture's fixed second comes on top). The argument
// is the number of levels: the first block's 30, the campaign's 400, and 420, the longest map the
// block locks are made for.
void BM_SplashToInteractiveMap(benchmark::State& state) {
    BenchFolders folders;
    App app;
    auto presentation = Presentation::Open(app, PresentationOptions::Offscreen(540, 960), nullptr);
    if (!presentation) {
        state.SkipWithError("no offscreen video");
        return;
    }
    SceneManager::LoadSceneNow("Splash");
    while (!Client::IsInited())
        app.Step(kFrame);
    if (Configure* c = Configure::instance(); c && state.range(0) > 0)
        c->maxLevel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SceneManager::LoadSceneNow("Map");
        app.Step(kFrame);
        app.Step(kFrame);
        benchmark::DoNotOptimize(MapScene::Ins());
        state.PauseTiming();
        SceneManager::LoadSceneNow("Splash");
        app.Step(kFrame);
        state.ResumeTiming();
    }
    app.GetWorld().DestroyAll();
}
BENCHMARK(BM_SplashToInteractiveMap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Arg(30)
    ->Arg(400)
    ->Arg(420);

// One frame of the map while the player drags it up and down its whole length (offscreen software
// renderer, 540 x 960), with 30 or 400 levels: what smooth scrolling costs on the long map. Reports
// the median and 99th percentile of single frames.
void BM_MapScrollFrame(benchmark::State& state) {
    BenchFolders folders;
    App app;
    auto presentation = Presentation::Open(app, PresentationOptions::Offscreen(540, 960), nullptr);
    if (!presentation) {
        state.SkipWithError("no offscreen video");
        return;
    }
    SceneManager::LoadSceneNow("Splash");
    while (!Client::IsInited())
        app.Step(kFrame);
    const int levels = static_cast<int>(state.range(0));
    if (Configure* c = Configure::instance()) c->maxLevel = levels;
    // Every level passed with three stars, so no block lock stops the scroll.
    if (GameData* data = GameData::Ins()) {
        for (int level = 1; level < levels; ++level)
            data->SaveLevelStatistics(level, 1000, 3);
        data->SaveOpendedLevel(levels);
    }
    SceneManager::LoadSceneNow("Map");
    for (int i = 0; i < 30; ++i)
        app.Step(kFrame);
    MapScene* map = MapScene::Ins();
    if (!map) {
        state.SkipWithError("no map");
        return;
    }
    // From the first level's screen to the last level's and back, 40 canvas units a frame.
    const float lowest = 0, highest = -(map->content->sizeDelta.y - 1920);
    float y = lowest, step = -40;
    bench::Samples samples;
    for (auto _ : state) {
        y += step;
        if (y < highest || y > lowest) step = -step;
        map->SetMapY(y);
        samples.Time([&] { app.Step(kFrame); });
    }
    samples.Report(state);
    state.counters["levels"] = static_cast<double>(map->LevelCount());
    app.GetWorld().DestroyAll();
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMicrosecond)->Arg(30)->Arg(400);

} // namespace
