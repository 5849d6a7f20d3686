// A clock that passes quiet frames by must leave the game exactly where stepping every frame does.
#include "engine/app/App.hpp"
#include "engine/app/Time.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/sequence/Scheduler.hpp"
#include "engine/tween/Tweens.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

using namespace cw;

namespace {

// Waits, tweens, timers and fixed steps of several lengths, each noting when it fires and where the
// moving object stands then. A kept-time counter idles between its whole seconds.
class Script : public Component {
public:
    std::string log;
    double counted = 0;
    int seconds = 0;

    void Start() override {
        mover_ = GameObject::Create("Mover");
        StartSequence(Run());
        App::Current()->Timers().After(
            0.45, [this] { Note("timer"); }, LifeToken());
    }
    void Update() override {
        counted += Time::deltaTime();
        while (counted >= 1.0) {
            counted -= 1.0;
            ++seconds;
            Note("second");
        }
    }
    bool Idle(const TimeState& next) const override { return counted + next.deltaTime < 1.0; }
    void Pass(const TimeState& next) override { counted += next.deltaTime; }

private:
    void Note(const std::string& what) {
        const Vector3 p = mover_ ? mover_->Position() : Vector3();
        log += fmt::format("{} frame {} time {:a} at {:a},{:a}\n", what, Time::frameCount(), Time::time(),
                           p.x, p.y);
    }
    Sequence Run() {
        co_await Wait(0.37);
        Note("waited");
        Tweens::Move(mover_.Get(), {3, 1, 0}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([this] {
            Note("moved");
        });
        Tweens::Scale(mover_.Get(), 2.f, 0.13f).SetLoops(3, LoopType::Yoyo).OnStepComplete([this] {
            Note("loop");
        });
        co_await Wait(0.2);
        Note("mid-move");
        const double at = Time::time() + 0.3;
        co_await FixedStepAt(at);
        Note("fixed step");
        co_await NextFixedStep();
        Note("next fixed step");
        co_await Wait(1.7);
        Note("done");
    }
    Handle<GameObject> mover_;
};

// A component that steps every frame: nothing may be passed while it lives.
class Busy : public Component {
public:
    void Update() override { ++frames; }
    int frames = 0;
};

struct Played {
    std::string log;
    Vector3 end;
    int64_t passed = 0;
};

Played Play(bool passQuiet, bool busy) {
    App app;
    VirtualClock clock(app);
    clock.PassQuietFrames(passQuiet);
    auto* script = GameObject::Create("Script")->AddComponent<Script>();
    Busy* steps = busy ? GameObject::Create("Busy")->AddComponent<Busy>() : nullptr;
    clock.Frames(200);
    Played p{script->log, app.GetWorld().Find("Mover")->Position(), clock.Passed()};
    if (steps) {
        EXPECT_EQ(steps->frames, 200);
    }
    return p;
}

TEST(PassedFrames, PassingQuietFramesLeavesEverythingWhereSteppingEveryFrameDoes) {
    const Played stepped = Play(false, false);
    const Played passed = Play(true, false);
    EXPECT_EQ(stepped.passed, 0);
    EXPECT_GT(passed.passed, 100); // most of the 200 frames only wait
    EXPECT_EQ(passed.log, stepped.log);
    EXPECT_EQ(passed.end, stepped.end);
    EXPECT_NE(stepped.log.find("second frame"), std::string::npos) << stepped.log;
    EXPECT_NE(stepped.log.find("done frame"), std::string::npos) << stepped.log;
}

TEST(PassedFrames, AComponentThatStepsEveryFrameKeepsEveryFrameStepped) {
    const Played busy = Play(true, true);
    EXPECT_EQ(busy.passed, 0);
    EXPECT_EQ(busy.log, Play(false, false).log);
}

// Waits for a flag a timer sets, by a poll or by the loop of waits it stands for.
class Poller : public Component {
public:
    bool useLoop = false;
    bool flag = false;
    std::string log;

    void Start() override {
        App::Current()->Timers().After(
            0.47, [this] { flag = true; }, LifeToken());
        StartSequence(Run());
    }

private:
    Sequence Run() {
        co_await Wait(0.03);
        if (useLoop) {
            while (!flag) co_await Wait(0.1);
        } else if (!flag) {
            co_await Poll(0.1, [this] { return flag; });
        }
        log += fmt::format("flag seen frame {} time {:a}\n", Time::frameCount(), Time::time());
        co_await Wait(0.25);
        log += fmt::format("after frame {} time {:a}\n", Time::frameCount(), Time::time());
    }
};

TEST(PassedFrames, APollResumesWhereItsLoopOfWaitsWouldStepped) {
    auto play = [](bool passQuiet, bool useLoop) {
        App app;
        VirtualClock clock(app);
        clock.PassQuietFrames(passQuiet);
        auto* poller = GameObject::Create("Poller")->AddComponent<Poller>();
        poller->useLoop = useLoop;
        clock.Frames(60);
        return std::pair{poller->log, clock.Passed()};
    };
    const auto [reference, none] = play(false, true);
    EXPECT_EQ(none, 0);
    EXPECT_NE(reference.find("after frame"), std::string::npos) << reference;
    for (bool passQuiet : {false, true}) {
        const auto [log, passed] = play(passQuiet, false);
        EXPECT_EQ(log, reference) << "passing quiet frames: " << passQuiet;
        // The failing checks at 0.13, 0.23, ... are no reason to step a frame.
        if (passQuiet) {
            EXPECT_GT(passed, 45);
        }
    }
}

} // namespace

// An endless pulse told to complete after frames passed by, before anything showed them: it ends with
// the loop it is in, as it does when every frame was stepped.
Vector3 CompletePulseAfter(int frames, bool pass) {
    App app;
    GameObject* pulse = GameObject::Create("Pulse");
    TweenRef ref = Tweens::Scale(pulse, 2.f, 0.13f).SetLoops(-1, LoopType::Yoyo);
    app.Step(0.02);
    for (int i = 1; i < frames; ++i) {
        if (pass) {
            EXPECT_TRUE(app.NextFrameQuiet(0.02));
            app.PassFrame(0.02);
        } else {
            app.Step(0.02);
        }
    }
    ref.Complete();
    EXPECT_FALSE(ref.IsActive());
    return pulse->LocalScale();
}

TEST(PassedFrames, AnEndlessLoopCompletedAfterPassedFramesEndsWithTheLoopItIsIn) {
    // 0.96 s: seven loops of 0.13 s are complete, and the eighth (a yoyo's way back) ends at the start.
    EXPECT_EQ(CompletePulseAfter(48, false), Vector3::One());
    EXPECT_EQ(CompletePulseAfter(48, true), Vector3::One());
    // 0.84 s: the seventh loop, on the way out, ends at the far end.
    EXPECT_EQ(CompletePulseAfter(42, false), Vector3(2, 2, 2));
    EXPECT_EQ(CompletePulseAfter(42, true), Vector3(2, 2, 2));
}
