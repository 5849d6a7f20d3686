#include "engine/app/App.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"

#include <benchmark/benchmark.h>

using namespace cw;

namespace {

struct Spinner : Component {
    float speed = 30;
    void Update() override { gameObject()->SetLocalRotation(gameObject()->LocalRotation() + speed * 0.016f); }
};

struct Poller : Component {
    int wakes = 0;
    // Board code polls its activity counters like this.
    Sequence PollForever() {
        for (;;) {
            co_await Wait(0.1);
            ++wakes;
        }
    }
};

// One frame of a busy scene: 1,000 objects with a component each, 300 running tweens (endless, so the
// count holds), 200 sequences waiting.
void BM_AppStep(benchmark::State& state) {
    App app;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = GameObject::Create("Piece", root);
        o->AddComponent<Spinner>();
        if (i < 300) {
            if (i % 3 == 0) Tweens::MoveLocal(o, {1, 2, 0}, 0.8f).SetLoops(-1, LoopType::Yoyo);
            if (i % 3 == 1) Tweens::Scale(o, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
            if (i % 3 == 2) Tweens::ShakePosition(o, 0.6f, 0.1f).SetLoops(-1, LoopType::Restart);
        }
        if (i < 200) {
            auto* p = o->AddComponent<Poller>();
            p->StartSequence(p->PollForever());
        }
    }
    for (int i = 0; i < 10; ++i) app.Step(1.0 / 60);
    for (auto _ : state) app.Step(1.0 / 60);
    state.counters["objects"] = 1000;
    state.counters["sequences"] = app.Sequences().Count();
    state.counters["tweens"] = app.Tweens().ActiveCount();
}
BENCHMARK(BM_AppStep)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A board piece as the frame sees it: nothing to do until a finger wakes it.
struct Resting : Component {
    bool dragged = false;
    bool sleeps = true;
    void Update() override {
        if (!dragged && sleeps) Sleep();
    }
    bool Idle(const TimeState&) const override { return !dragged; }
};

// A stepped frame of a large scene in which almost nothing is busy: 5,000 resting pieces, 5 spinning;
// sleeps:0 keeps the pieces stepping (each checks its drag every frame).
void BM_IdleSceneStep(benchmark::State& state) {
    App app;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 5000; ++i)
        GameObject::Create("Piece", root)->AddComponent<Resting>()->sleeps = state.range(0) != 0;
    for (int i = 0; i < 5; ++i)
        GameObject::Create("Spinner", root)->AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i)
        app.Step(1.0 / 60);
    for (auto _ : state)
        app.Step(1.0 / 60);
    state.counters["components"] = app.GetWorld().ComponentCount();
}
BENCHMARK(BM_IdleSceneStep)->ArgName("sleeps")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The quiet check and the passed frame of the same scene without the spinners: what a headless
// clock pays for a frame it does not run.
void BM_IdleScenePass(benchmark::State& state) {
    App app;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 5000; ++i)
        GameObject::Create("Piece", root)->AddComponent<Resting>()->sleeps = state.range(0) != 0;
    VirtualClock clock(app);
    clock.PassQuietFrames(true);
    clock.Frames(10);
    for (auto _ : state)
        clock.Frames(1);
    state.counters["passed"] =
        static_cast<double>(clock.Passed()) / static_cast<double>(clock.Passed() + clock.Stepped());
}
BENCHMARK(BM_IdleScenePass)->ArgName("sleeps")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// N busy tweens (moves without callbacks, long enough not to end) passed frame by frame.
void BM_BusyTweensPass(benchmark::State& state) {
    App app;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < state.range(0); ++i)
        Tweens::MoveLocal(GameObject::Create("Piece", root), {1, 2, 0}, 1e6f);
    VirtualClock clock(app);
    clock.PassQuietFrames(true);
    clock.Frames(10);
    for (auto _ : state)
        clock.Frames(1);
    state.counters["tweens"] = app.Tweens().ActiveCount();
}
BENCHMARK(BM_BusyTweensPass)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
