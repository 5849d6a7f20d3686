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
