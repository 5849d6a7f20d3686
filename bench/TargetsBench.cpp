#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "engine/app/App.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "play/PlayBoardScreen.hpp"
#include "play/UITarget.hpp"
#include "play/UITop.hpp"
#include "progress/Configure.hpp"

#include <benchmark/benchmark.h>

using namespace cw;

namespace {

// A big cascade as the player feels it: 30 pieces counted toward a target and scored at once, their
// icons flying to the HUD and their pop-ups shown, stepped at 60 frames a second until every icon
// has landed. Reports the time of one such wave and its frames.
void BM_CollectWave(benchmark::State& state) {
    App app;
    auto* configure = GameObject::Create("Configure")->AddComponent<Configure>();
    configure->scoreItem = 20;
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    app.Step(0);
    loader->level = 1;
    loader->LoadLevel(false);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* hud = Templates::Instantiate("Prefabs/PlayScene/UI/HUD", canvas);
    auto* board = GameObject::Create("Board")->AddComponent<Board>();
    auto* screen = board->gameObject()->AddComponent<PlayBoardScreen>();
    screen->UITop = hud->GetComponent<UITop>();
    screen->UITarget = screen->UITop->uiTarget;
    board->target1 = screen->UITarget->target1->gameObject();
    app.Step(1.0 / 60);
    std::vector<Item*> pieces;
    for (int k = 0; k < 30; ++k) {
        GameObject* o = GameObject::Create("Piece");
        o->SetPosition({static_cast<float>(k % 7) - 3, static_cast<float>(k / 7) - 3, 0});
        Item* item = o->AddComponent<Item>();
        item->type = ITEM_TYPE::COOKIE_5;
        item->color = 5;
        pieces.push_back(item);
    }
    int frames = 0;
    for (auto _ : state) {
        board->target1Left = 1000;
        board->dropTime = 1;
        for (Item* piece : pieces) {
            board->CollectItem(piece);
            board->AddItemScore(piece);
        }
        do {
            app.Step(1.0 / 60);
            ++frames;
        } while (board->flyingItems > 0);
    }
    state.counters["frames/wave"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CollectWave)->Unit(benchmark::kMillisecond);

} // namespace
