/*
 * Runs tweens on a clock that moves in fixed steps and compares positions, scales, values and
 * callbacks with results worked out by hand for given frames. A test starts a tween through
 * Tweens, steps with ToFrame and reads the object back; the TweenRef it keeps tells whether the
 * tween is still active. Since a frame is 0.02 s, a tween of 0.1 s takes 5 frames and is at 40%
 * after two. Tests with a table of cases wrap each case in Begin and End, so that frame numbers
 * start again and no tween is carried over.
 */
#include "support/AppTest.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Oscillation.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace cw;

namespace {

constexpr float kTol = 1e-4f;

// Frames are 0.02 s: frame n ends at n * 0.02 s.
class TweenTest : public test::AppTest {
protected:
    // The world owns the object, so tests do not delete it, and names may repeat between cases.
    GameObject* Make(const std::string& name, Vector3 local = {}, GameObject* parent = nullptr) {
        GameObject* go = world().Create(name, parent);
        go->SetLocalPosition(local);
        return go;
    }
    // Table cases share the App: each counts frames from its Begin() and clears up with End() while the
    // locals its callbacks capture are still alive.
    void Begin() { base_ = Time::frameCount(); }
    // Tweens go before the objects they move. The extra frame does not upset the counting, because
    // the next Begin() reads the frame count anew.
    void End() {
        Tweens::KillAll();
        world().DestroyScene();
        Frames(1);
    }
    // Steps to frame `n` counted from the start of the test or the case.
    void ToFrame(int n) { Frames(static_cast<int>(base_ + n - Time::frameCount())); }
    TweenManager& manager() { return app->Tweens(); }
    // base_ is private and test bodies are derived classes, so a callback that notes frame numbers
    // gets the base through this.
    [[nodiscard]] uint64_t FrameBase() const { return base_; }

private:
    // With the 0 a test without Begin() counts from the App's first frame. Target frames must not
    // go down within a case: with a base of 20 and the clock at 25, ToFrame(7) steps twice.
    uint64_t base_ = 0;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

} // namespace

TEST_F(TweenTest, TransformTweensFollowTheirEaseOverFrames) {
    struct Case {
        std::string what;
        std::function<TweenRef(GameObject*)> start;
        std::function<float(GameObject*)> read;
        int frame;
        float expected;
    };
    // Expected values from the closed forms: OutQuad(0.5) = 0.75, InQuad(0.5) = 0.25, InOutCubic(0.25) =
    // 0.0625.
    const std::vector<Case> cases = {
        {"default ease is OutQuad",
         [](GameObject* o) {
             // 0.2 s is 10 frames, so frame 5 is half-way and OutQuad gives 0.75 of 4, which is 3.
             return Tweens::MoveLocal(o, {4, 2, 0}, 0.2f);
         },
         [](GameObject* o) { return o->LocalPosition().x; }, 5, 3.0f},
        {"default ease, y",
         [](GameObject* o) {
             return Tweens::MoveLocal(o, {4, 2, 0}, 0.2f);
         },
         [](GameObject* o) { return o->LocalPosition().y; }, 5, 1.5f},
        {"linear at 30%",
         [](GameObject* o) {
             // Frame 3 of 10 without easing is 0.3 of 4.
             return Tweens::MoveLocal(o, {4, 2, 0}, 0.2f).SetEase(Ease::Linear);
         },
         [](GameObject* o) { return o->LocalPosition().x; }, 3, 1.2f},
        {"InQuad by name",
         [](GameObject* o) {
             return Tweens::MoveLocal(o, {4, 2, 0}, 0.2f).SetEase("InQuad");
         },
         [](GameObject* o) { return o->LocalPosition().x; }, 5, 1.0f},
        {"InOutCubic at 25%",
         [](GameObject* o) {
             // 0.4 s is 20 frames, so frame 5 is a quarter of the way: 0.0625 of 16 is 1.
             return Tweens::MoveLocal(o, {16, 0, 0}, 0.4f).SetEase(Ease::InOutCubic);
         },
         [](GameObject* o) { return o->LocalPosition().x; }, 5, 1.0f},
        {"at the end",
         [](GameObject* o) {
             return Tweens::MoveLocal(o, {4, 2, 0}, 0.2f);
         },
         [](GameObject* o) { return o->LocalPosition().x; }, 10, 4.0f},
        {"scale", [](GameObject* o) { return Tweens::Scale(o, 3.0f, 0.2f).SetEase(Ease::Linear); },
         [](GameObject* o) { return o->LocalScale().y; }, 5, 2.0f},
        {"scale z too", [](GameObject* o) { return Tweens::Scale(o, 3.0f, 0.2f).SetEase(Ease::Linear); },
         [](GameObject* o) { return o->LocalScale().z; }, 5, 2.0f},
        {"rotate past 360 literally",
         [](GameObject* o) { return Tweens::RotateLocal(o, 720, 0.2f).SetEase(Ease::Linear); },
         [](GameObject* o) { return o->LocalRotation(); }, 5, 360.0f},
        {"relative move",
         [](GameObject* o) {
             // The start must differ from 0 to tell the two readings apart: relative ends at 2 + 1
             // = 3, absolute would end at 1.
             o->SetLocalPosition({2, 0, 0});
             return Tweens::MoveLocal(o, {1, 0, 0}, 0.2f).SetRelative();
         },
         [](GameObject* o) { return o->LocalPosition().x; }, 10, 3.0f},
    };
    for (const auto& c : cases) {
        Begin();
        GameObject* o = Make("Obj");
        TweenRef ref = c.start(o);
        ToFrame(c.frame);
        EXPECT_NEAR(c.read(o), c.expected, kTol) << c.what;
        // The tweens of 0.2 s end on frame 10. The one of 0.4 s is read on frame 5, where it is
        // still active too, so one comparison serves every case.
        EXPECT_EQ(ref.IsActive(), c.frame < 10) << c.what;
        End();
    }
}

TEST_F(TweenTest, WorldTweensGoThroughTheParentTransform) {
    GameObject* parent = Make("Parent", {10, 0, 0});
    // The parent is both moved and turned, so world and local values differ: a world rotation of
    // 90 under a parent at 30 is a local 60.
    parent->SetLocalRotation(30);
    GameObject* child = Make("Child", {}, parent);
    Tweens::Move(child, {12, 5, 0}, 0.1f).SetEase(Ease::Linear);
    Tweens::Rotate(child, 90, 0.1f).SetEase(Ease::Linear);
    ToFrame(5);
    ExpectNear(child->Position(), {12, 5, 0});
    EXPECT_NEAR(child->Rotation(), 90, kTol);
    EXPECT_NEAR(child->LocalRotation(), 60, kTol);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    GameObject* o = Make("Obj");
    int starts = 0;
    // The delay takes frames 1 to 5, and OnStart must run once, when it ends, not when the tween
    // is made.
    TweenRef ref = Tweens::MoveLocal(o, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetDelay(0.1f).OnStart([&] {
        ++starts;
    });
    ToFrame(2);
    o->SetLocalPosition({5, 0, 0}); // moved during the delay: the tween starts from here
    struct Step {
        int frame;
        float x;
        int starts;
    };
    // The start is read as 5 on frame 5, leaving 5 units for 5 frames, one a frame: 6 on frame 6
    // and 10 on frame 10. Had the start been read at creation, frame 6 would show 2.
    const std::vector<Step> steps = {{4, 5, 0}, {5, 5, 1}, {6, 6, 1}, {8, 8, 1}, {10, 10, 1}, {12, 10, 1}};
    for (const auto& s : steps) {
        ToFrame(s.frame);
        EXPECT_NEAR(o->LocalPosition().x, s.x, kTol) << "frame " << s.frame;
        EXPECT_EQ(starts, s.starts) << "frame " << s.frame;
    }
    EXPECT_FALSE(ref.IsActive());
}

TEST_F(TweenTest, ValueTweensReadTheGetterAtStartAndWriteThroughTheSetter) {
    float alpha = 1;
    Color color = Color::Clear();
    Vector3 v;
    Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetDelay(0.04f);
    Tweens::Value(Color::Clear(), Color(1, 0.5f, 0, 1), 0.2f, [&](Color c) {
        color = c;
    }).SetEase(Ease::Linear);
    Tweens::Value(Vector3(0, 0, 0), Vector3(0, 0, 8), 0.2f, [&](Vector3 x) { v = x; }).SetEase(Ease::Linear);
    ToFrame(1);
    // The getter must not be asked before the delay of two frames is over, so the fade runs from
    // 0.5 and not from 1.
    alpha = 0.5f; // changed during the delay
    ToFrame(5);
    // At frame 5 the fade has run for 0.06 s of its 0.1 s: 60% of the way from 0.5 to 0 is 0.2.
    // The other two tweens have no delay and are half-way through 0.2 s.
    EXPECT_NEAR(alpha, 0.5f * (1 - 0.6f), kTol);
    EXPECT_NEAR(color.g, 0.25f, kTol);
    EXPECT_NEAR(color.a, 0.5f, kTol);
    EXPECT_NEAR(v.z, 4, kTol);
    ToFrame(7);
    // Compared exactly: the last step must write the end value itself, not one that is off by
    // rounding.
    EXPECT_EQ(alpha, 0.0f); // fade-out lands exactly on zero
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        int frame;
        float x;
    };
    // 0 -> 10 in 0.1 s, linear; frame 7 is 40% into the second loop, frame 12 40% into the third.
    const std::vector<Case> cases = {
        {LoopType::Restart, 3, 2, 4}, {LoopType::Restart, 3, 7, 4},      {LoopType::Restart, 3, 15, 10},
        {LoopType::Yoyo, 3, 7, 6},    {LoopType::Yoyo, 3, 12, 4},        {LoopType::Yoyo, 3, 15, 10},
        {LoopType::Yoyo, 2, 10, 0},   {LoopType::Incremental, 2, 7, 14}, {LoopType::Incremental, 3, 15, 30},
    };
    // A loop is 5 frames. On frame 7 a restart is 2 frames into its second pass, at 4; a yoyo is
    // on its way back from 10, at 6; an incremental loop adds to the 10 already covered and is at
    // 14.
    for (const auto& c : cases) {
        Begin();
        GameObject* o = Make("Obj");
        int steps = 0, completes = 0;
        Tweens::MoveLocal(o, {10, 0, 0}, 0.1f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        ToFrame(c.frame);
        const std::string what =
            "type " + std::to_string(static_cast<int>(c.type)) + " frame " + std::to_string(c.frame);
        EXPECT_NEAR(o->LocalPosition().x, c.x, kTol) << what;
        const bool done = c.frame >= 5 * c.loops;
        // A step ends with each loop, the last one included, so 3 loops give 3 steps; frame 7
        // gives 7 / 5 = 1. OnComplete waits for the last loop.
        EXPECT_EQ(steps, done ? c.loops : (c.frame / 5)) << what;
        EXPECT_EQ(completes, done ? 1 : 0) << what;
        End();
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    GameObject* o = Make("Obj");
    int completes = 0;
    TweenRef ref = Tweens::MoveLocal(o, {10, 0, 0}, 0.1f)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo)
                       .OnComplete([&] { ++completes; });
    // 502 is 100 loops of 5 frames and 2 more. Odd loops go forward, so the 101st is at 4.
    ToFrame(502); // 100 loops and 40% of the 101st, which goes forward
    EXPECT_TRUE(ref.IsPlaying());
    EXPECT_NEAR(o->LocalPosition().x, 4, kTol);
    // There is no last loop to jump to, so Complete() goes to the end of this one. It acts at
    // once: the checks below run without another frame.
    ref.Complete();
    EXPECT_NEAR(o->LocalPosition().x, 10, kTol);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(ref.IsActive());
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallbackTiming) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    std::vector<std::string> events;
    // The frame count is used as it stands, which is right only because this test does not call
    // Begin() and counts from frame 0.
    const auto note = [&](const std::string& e) {
        events.push_back(e + "@" + std::to_string(Time::frameCount()));
    };
    // Join starts together with the tween before it, and Insert places its tween at 0.05 s without
    // moving what follows. The way out takes 0 to 0.1 s, the interval lasts until 0.2 s and the
    // way back until 0.3 s, which is the whole duration.
    SequenceRef seq = Tweens::Sequence()
                          .Append(Tweens::MoveLocal(a, {10, 0, 0}, 0.1f).SetEase(Ease::Linear))
                          .Join(Tweens::Scale(a, 2.0f, 0.1f).SetEase(Ease::Linear))
                          .AppendInterval(0.1f)
                          .Insert(0.05f, Tweens::RotateLocal(b, 90, 0.1f).SetEase(Ease::Linear))
                          .Append(Tweens::MoveLocal(a, {0, 0, 0}, 0.1f).SetEase(Ease::Linear))
                          .AppendCallback([&] { note("callback"); })
                          .OnComplete([&] { note("complete"); });
    EXPECT_NEAR(seq.Duration(), 0.3f, 1e-6f);
    struct Step {
        int frame;
        float ax, ascale, brot;
    };
    // Frame 5 is 0.1 s, when the inserted rotation has run for 0.05 s of its 0.1 s and stands at
    // 45. Frame 13 is 0.26 s, 60% into the way back from 10, which leaves 4.
    const std::vector<Step> steps = {
        {2, 4, 1.4f, 0}, {5, 10, 2, 45}, {8, 10, 2, 90}, {13, 4, 2, 90}, {15, 0, 2, 90},
    };
    for (const auto& s : steps) {
        ToFrame(s.frame);
        EXPECT_NEAR(a->LocalPosition().x, s.ax, kTol) << "frame " << s.frame;
        EXPECT_NEAR(a->LocalScale().x, s.ascale, kTol) << "frame " << s.frame;
        EXPECT_NEAR(b->LocalRotation(), s.brot, kTol) << "frame " << s.frame;
        EXPECT_EQ(events.empty(), s.frame < 15) << "frame " << s.frame;
    }
    // Both fall on the frame that reaches 0.3 s, and the callback on the timeline comes before the
    // sequence's own OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"callback@15", "complete@15"}));
    EXPECT_FALSE(seq.IsActive());
    // The tweens inside must be gone with the sequence, not left behind in the manager.
    EXPECT_EQ(manager().ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsAndPrependedInterval) {
    struct Case {
        std::string what;
        LoopType type;
        int loops;
        float prepend;
        int frame;
        float x;
        int loopsDone;
    };
    // With 0.1 s in front, the move starts only after frame 5, so frame 8 is 3 of its 5 frames, at
    // 6. In the first case the second pass starts from the 0 read in the first pass, although the
    // object stood at 10 by then.
    const std::vector<Case> cases = {
        {"restart rewinds to the captured start", LoopType::Restart, 2, 0, 7, 4, 1},
        {"restart ends at the end", LoopType::Restart, 2, 0, 10, 10, 2},
        {"yoyo plays backwards", LoopType::Yoyo, 2, 0, 7, 6, 1},
        {"yoyo ends at the start", LoopType::Yoyo, 2, 0, 10, 0, 2},
        {"prepended interval waits", LoopType::Restart, 1, 0.1f, 5, 0, 0},
        {"then plays", LoopType::Restart, 1, 0.1f, 8, 6, 0},
        {"and ends", LoopType::Restart, 1, 0.1f, 10, 10, 1},
    };
    for (const auto& c : cases) {
        Begin();
        GameObject* o = Make("Obj");
        int loopsDone = 0;
        // PrependInterval comes after Append here and still moves the tween back. An interval of 0
        // leaves the timeline as it was, so the loop cases can share this chain.
        Tweens::Sequence()
            .Append(Tweens::MoveLocal(o, {10, 0, 0}, 0.1f).SetEase(Ease::Linear))
            .PrependInterval(c.prepend)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++loopsDone; });
        ToFrame(c.frame);
        EXPECT_NEAR(o->LocalPosition().x, c.x, kTol) << c.what;
        EXPECT_EQ(loopsDone, c.loopsDone) << c.what;
        End();
    }
}

TEST_F(TweenTest, SequenceCallbacksFireOncePerPass) {
    struct Case {
        LoopType type;
        std::vector<std::string> expected;
    };
    // Callbacks at 0, 0.05 and 0.1 s of a 0.1 s timeline played twice. A restart plays the start again
    // (frame 5); a yoyo meets them in reverse on its way back (0.15 s is in frame 8).
    const std::vector<Case> cases = {
        {LoopType::Restart, {"start@1", "mid@3", "end@5", "start@5", "mid@8", "end@10"}},
        {LoopType::Yoyo, {"start@1", "mid@3", "end@5", "mid@8", "start@10"}},
    };
    for (const auto& c : cases) {
        Begin();
        std::vector<std::string> events;
        // The returned callback holds events by reference, so the vector has to outlive the
        // sequence; End() clears up while it still exists.
        const auto note = [&](const char* what) {
            return [&events, what, this] {
                events.push_back(std::string(what) + "@" + std::to_string(Time::frameCount() - FrameBase()));
            };
        };
        Tweens::Sequence()
            .InsertCallback(0, note("start"))
            .AppendInterval(0.05f)
            .AppendCallback(note("mid"))
            .AppendInterval(0.05f)
            .AppendCallback(note("end"))
            .SetLoops(2, c.type);
        ToFrame(20);
        EXPECT_EQ(events, c.expected) << static_cast<int>(c.type);
        End();
    }
}

TEST_F(TweenTest, CompleteFromInsideItsOwnCallbacks) {
    enum class From { OnStart, OnUpdate, OnComplete };
    for (From from : {From::OnStart, From::OnUpdate, From::OnComplete}) {
        Begin();
        GameObject* o = Make("Obj");
        int completes = 0, kills = 0;
        TweenRef ref = Tweens::MoveLocal(o, {10, 0, 0}, 1);
        // The callbacks are added after ref has been assigned, because they call Complete()
        // through it.
        ref.OnStart([&] {
               if (from == From::OnStart) ref.Complete();
           })
            .OnUpdate([&] {
                if (from == From::OnUpdate) ref.Complete();
            })
            .OnComplete([&] {
                ++completes;
                if (from == From::OnComplete) ref.Complete();
            })
            .OnKill([&] { ++kills; });
        ToFrame(1);
        // One frame of 50 with the default OutQuad gives 1 - 0.98 * 0.98 = 0.0396 of 10. In the
        // other two cases the callback has already completed the tween during this frame.
        EXPECT_NEAR(o->LocalPosition().x, from == From::OnComplete ? 0.396f : 10.0f, kTol)
            << static_cast<int>(from);
        // This runs OnComplete, which calls Complete() again on the same tween. The inner call
        // must have no effect: one completion and one kill are counted below.
        if (from == From::OnComplete) ref.Complete();
        EXPECT_NEAR(o->LocalPosition().x, 10, kTol) << static_cast<int>(from);
        EXPECT_EQ(completes, 1) << static_cast<int>(from);
        EXPECT_EQ(kills, 1) << static_cast<int>(from);
        EXPECT_FALSE(ref.IsActive()) << static_cast<int>(from);
        End();
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    GameObject* scaled = Make("Scaled");
    GameObject* unscaled = Make("Unscaled");
    Time::SetTimeScale(0);
    TweenRef s = Tweens::MoveLocal(scaled, {10, 0, 0}, 0.1f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow unscaled time: 3 frames are 0.06 s, so it reaches 6
    // while the scaled one stays at 0.
    Tweens::MoveLocal(unscaled, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetUpdate(true);
    ToFrame(3);
    EXPECT_NEAR(scaled->LocalPosition().x, 0, kTol);
    EXPECT_NEAR(unscaled->LocalPosition().x, 6, kTol);
    // The scaled tween starts to move only from here on; the frames spent at scale 0 do not count
    // for it.
    Time::SetTimeScale(0.5);
    ToFrame(8);
    EXPECT_NEAR(scaled->LocalPosition().x, 5, kTol); // 5 frames at half speed: 0.05 s
    EXPECT_NEAR(unscaled->LocalPosition().x, 10, kTol);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, KillByIdTargetOrBoth) {
    struct Case {
        std::string what;
        std::function<int(GameObject*, GameObject*)> kill;
        int killed;
        std::vector<bool> alive; // a+Hint, a, b+Hint, value+Hint
    };
    const std::vector<Case> cases = {
        {"by id",
         [](GameObject*, GameObject*) { return Tweens::Kill("HintAnimation"); },
         3,
         {false, true, false, false}},
        {"by target",
         [](GameObject* a, GameObject*) { return Tweens::Kill(a); },
         2,
         {false, false, true, true}},
        {"by target and id",
         [](GameObject* a, GameObject*) { return Tweens::Kill(a, "HintAnimation"); },
         1,
         {false, true, true, true}},
        {"unknown id",
         [](GameObject*, GameObject*) { return Tweens::Kill("Other"); },
         0,
         {true, true, true, true}},
        {"all", [](GameObject*, GameObject*) { return Tweens::KillAll(); }, 4, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        Begin();
        GameObject* a = Make("A");
        GameObject* b = Make("B");
        float value = 0;
        // The order matches the alive lists. Each lasts 1 s, or 50 frames, so within the four
        // frames used a tween can become inactive only by being killed.
        std::vector<TweenRef> refs = {
            Tweens::MoveLocal(a, {1, 0, 0}, 1).SetId("HintAnimation"),
            Tweens::Scale(a, 2.0f, 1),
            Tweens::MoveLocal(b, {1, 0, 0}, 1).SetId("HintAnimation"),
            Tweens::Value(0.0f, 1.0f, 1, [&](float v) { value = v; }).SetId("HintAnimation"),
        };
        ToFrame(2);
        // The count returned covers just the tweens that match. Target and id together take those
        // that meet both, here 1 out of 2 on the object and 3 with the id.
        EXPECT_EQ(c.kill(a, b), c.killed) << c.what;
        for (size_t i = 0; i < refs.size(); ++i)
            EXPECT_EQ(refs[i].IsActive(), c.alive[i]) << c.what << " #" << i;
        const Vector3 aPos = a->LocalPosition();
        ToFrame(4);
        // Only the first tween moves a's position; the second one scales it, so alive[0] decides.
        EXPECT_EQ(a->LocalPosition() != aPos, c.alive[0]) << c.what << ": a killed tween does not move";
        EXPECT_EQ(Tweens::IsTweening(a), c.alive[0] || c.alive[1]) << c.what;
        // The value tween has no target but has the id, so it counts here and not in the check by
        // target.
        EXPECT_EQ(Tweens::IsTweening("HintAnimation"), c.alive[0] || c.alive[2] || c.alive[3]) << c.what;
        End();
    }
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnComplete) {
    GameObject* o = Make("Obj");
    std::vector<std::string> log;
    TweenRef ref =
        Tweens::MoveLocal(o, {10, 0, 0}, 1).OnComplete([&] { log.emplace_back("complete"); }).OnKill([&] {
            log.emplace_back("kill");
        });
    TweenRef other =
        Tweens::Scale(o, 2.0f, 1).OnComplete([&] { log.emplace_back("complete other"); }).OnKill([&] {
            log.emplace_back("kill other");
        });
    ToFrame(3);
    // With true, each tween jumps to its end and calls OnComplete and then OnKill, before the next
    // tween has its turn, in the order they were made.
    EXPECT_EQ(Tweens::Kill(o, true), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill", "complete other", "kill other"}));
    EXPECT_NEAR(o->LocalPosition().x, 10, kTol);
    EXPECT_NEAR(o->LocalScale().x, 2, kTol);

    log.clear();
    TweenRef third =
        Tweens::MoveLocal(o, {0, 0, 0}, 1).OnComplete([&] { log.emplace_back("complete"); }).OnKill([&] {
            log.emplace_back("kill");
        });
    ToFrame(5);
    // A plain kill calls OnKill alone and leaves the object in place: two frames of 50 with
    // OutQuad take it from 10 to 10 * 0.96 * 0.96 = 9.2.
    third.Kill();
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
    EXPECT_GT(o->LocalPosition().x, 9); // stays where it was
    EXPECT_FALSE(third.IsActive());
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesSilently) {
    enum class How { Immediate, EndOfFrame, Parent, InOwnOnUpdate, InOwnOnUpdateOnLastFrame };
    struct Case {
        std::string what;
        How how;
    };
    const std::vector<Case> cases = {
        {"destroyed at once", How::Immediate},
        {"destroyed at the end of a frame", How::EndOfFrame},
        {"parent destroyed", How::Parent},
        {"destroyed by its own OnUpdate", How::InOwnOnUpdate},
        {"destroyed by OnUpdate on the last frame", How::InOwnOnUpdateOnLastFrame},
    };
    for (const auto& c : cases) {
        Begin();
        GameObject* parent = Make("Parent");
        GameObject* o = Make("Obj", {}, parent);
        // The handle turns empty when the object is destroyed. After that the plain pointer must
        // not be used, so the callback and the checks go through h.
        Handle<GameObject> h(o);
        int updates = 0, completes = 0, kills = 0;
        // The tween has 5 updates, so the 5th falls on its last frame, where completion would come
        // next. That case shows that a tween whose target died in OnUpdate does not complete after
        // all.
        const int destroyAt = c.how == How::InOwnOnUpdateOnLastFrame ? 5 : 3;
        TweenRef ref = Tweens::MoveLocal(o, {10, 0, 0}, 0.1f)
                           .OnUpdate([&] {
                               ++updates;
                               const bool inCallback =
                                   c.how == How::InOwnOnUpdate || c.how == How::InOwnOnUpdateOnLastFrame;
                               if (inCallback && updates == destroyAt) world().DestroyImmediate(h.Get());
                           })
                           .OnComplete([&] { ++completes; })
                           .OnKill([&] { ++kills; });
        // The sequence shares the completes counter but has no target of its own, so it runs to
        // its end even though the tween in it has lost its object.
        SequenceRef seq =
            Tweens::Sequence().Append(Tweens::Scale(o, 2.0f, 0.1f)).OnComplete([&] { ++completes; });
        ToFrame(2);
        // These three act between frames 2 and 3. Destroy leaves the object alive until the end of
        // a frame, so the tween may still get a third update, which is why updates is checked only
        // against an upper limit.
        if (c.how == How::Immediate) world().DestroyImmediate(o);
        if (c.how == How::EndOfFrame) world().Destroy(o);
        if (c.how == How::Parent) world().DestroyImmediate(parent);
        ToFrame(20);
        EXPECT_FALSE(h) << c.what;
        EXPECT_FALSE(ref.IsActive()) << c.what;
        EXPECT_EQ(completes, 1) << c.what << ": only the sequence, which has no target, completes";
        // OnKill still runs once when the target is gone, so it can be used for clearing up;
        // OnComplete does not.
        EXPECT_EQ(kills, 1) << c.what;
        EXPECT_LE(updates, destroyAt) << c.what;
        EXPECT_EQ(manager().ActiveCount(), 0) << c.what;
        End();
    }
}

TEST_F(TweenTest, ValueTweenWithATargetDiesWithIt) {
    GameObject* o = Make("Renderer");
    float alpha = 1;
    int completes = 0;
    // The getter and setter say nothing about an object, so SetTarget is what ties the tween's
    // life to one.
    TweenRef ref = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.1f)
                       .SetTarget(o)
                       .OnComplete([&] { ++completes; });
    ToFrame(2);
    EXPECT_TRUE(Tweens::IsTweening(o));
    const float seen = alpha;
    world().DestroyImmediate(o);
    // Asked without stepping a frame: the tween must already count as inactive when its target is
    // destroyed.
    EXPECT_FALSE(ref.IsActive());
    ToFrame(10);
    EXPECT_EQ(alpha, seen);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, SequenceGoesOnWhenOneOfItsTargetsIsDestroyed) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    int completes = 0;
    // b moves during 0 to 0.1 s and again during 0.2 to 0.3 s, with a's way back in between. The
    // part that belongs to a must still take its time after a is gone, or b's way back would start
    // too early.
    Tweens::Sequence()
        .Append(Tweens::MoveLocal(a, {10, 0, 0}, 0.1f))
        .Join(Tweens::MoveLocal(b, {10, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocal(a, {0, 0, 0}, 0.1f))
        .Append(Tweens::MoveLocal(b, {0, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .OnComplete([&] { ++completes; });
    ToFrame(2);
    world().DestroyImmediate(a);
    ToFrame(5);
    EXPECT_NEAR(b->LocalPosition().x, 10, kTol);
    ToFrame(13); // b's way back runs from 0.2 s to 0.3 s
    // Frame 13 is 0.26 s, 60% into the way back, so 4 of the 10 are left.
    EXPECT_NEAR(b->LocalPosition().x, 4, kTol);
    ToFrame(15);
    EXPECT_NEAR(b->LocalPosition().x, 0, kTol);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, OnCompleteStartsTheNextTweenOnTheSameTarget) {
    GameObject* o = Make("Obj");
    TweenRef second;
    Handle<GameObject> h(o);
    // The handle is captured by value and second by reference, since the callback has to hand the
    // new tween out to the test.
    TweenRef first = Tweens::MoveLocal(o, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&, h] {
        second = Tweens::MoveLocal(h.Get(), {0, 0, 0}, 0.1f).SetEase(Ease::Linear);
    });
    ToFrame(5);
    EXPECT_FALSE(first.IsActive());
    // The new tween is active at once but has not moved yet: the object still stands at 10 on the
    // frame that made it.
    EXPECT_TRUE(second.IsActive());
    EXPECT_NEAR(o->LocalPosition().x, 10, kTol);
    ToFrame(6); // created during the update: it starts on the next one, from where the first ended
    EXPECT_NEAR(o->LocalPosition().x, 8, kTol);
    ToFrame(10);
    EXPECT_NEAR(o->LocalPosition().x, 0, kTol);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KillWithCompleteLeavesTweensStartedByOnComplete) {
    GameObject* o = Make("Obj");
    TweenRef next;
    Tweens::MoveLocal(o, {10, 0, 0}, 1).OnComplete([&] { next = Tweens::Scale(o, 2.0f, 0.1f); });
    ToFrame(1);
    // Counts only the tween that was there when Kill was called. The scale tween has the same
    // target but is made during the call, and it must not be caught by it.
    EXPECT_EQ(Tweens::Kill(o, true), 1);
    EXPECT_TRUE(next.IsActive());
    // Five frames after its start on frame 1, the new tween of 0.1 s is done.
    ToFrame(6);
    EXPECT_NEAR(o->LocalScale().x, 2, kTol);
}

TEST_F(TweenTest, CallbacksMayKillThemselvesAndOthers) {
    struct Case {
        std::string what;
        int victim;       // index of the tween killed by tween 1's OnUpdate on frame 2
        float frame2X[3]; // x of the three objects after frame 2
    };
    // Three linear tweens 0 -> 10 in 0.1 s: 2 after frame 1, 4 after frame 2.
    const std::vector<Case> cases = {
        {"itself", 1, {4, 4, 4}},
        {"one created before it, already updated this frame", 0, {4, 4, 4}},
        {"one created after it, not updated any more", 2, {4, 4, 2}},
    };
    // Tweens are updated in the order they were made. A victim made before the killer, or the
    // killer itself, has already moved to 4 on frame 2; one made after it has not had its turn and
    // stays at the 2 of frame 1.
    for (const auto& c : cases) {
        Begin();
        std::vector<GameObject*> objs = {Make("A"), Make("B"), Make("C")};
        std::vector<TweenRef> refs(3);
        int updates1 = 0, completes = 0;
        for (int i = 0; i < 3; ++i)
            refs[i] = Tweens::MoveLocal(objs[i], {10, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
                ++completes;
            });
        refs[1].OnUpdate([&] {
            // The increment counts every update, and the kill comes on the second only, once all
            // three have moved in frame 1.
            if (++updates1 == 2) refs[c.victim].Kill();
        });
        ToFrame(2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(objs[i]->LocalPosition().x, c.frame2X[i], kTol) << c.what << " #" << i;
        ToFrame(10);
        EXPECT_FALSE(refs[c.victim].IsActive()) << c.what;
        EXPECT_EQ(completes, 2) << c.what;
        // A tween that kills itself gets no further OnUpdate; otherwise it runs its full 5 frames.
        EXPECT_EQ(updates1, c.victim == 1 ? 2 : 5) << c.what;
        End();
    }
}

TEST_F(TweenTest, CreatingManyTweensInsideACallbackIsSafe) {
    GameObject* o = Make("Obj");
    std::vector<TweenRef> made;
    Tweens::MoveLocal(o, {1, 0, 0}, 0.1f).OnUpdate([&] {
        // The 200 tweens are made while the manager is going through its list, so the list has to
        // stand growing during an update. The empty check limits this to the first update.
        if (made.empty())
            for (int i = 0; i < 200; ++i)
                made.push_back(Tweens::Scale(o, 2.0f, 0.1f).SetId("burst"));
        // Killing by an id that nothing has goes through the tweens during an update as well, and
        // must leave them alone.
        Tweens::Kill("burst-none");
    });
    ToFrame(1);
    // The one that moves the object and the 200 made in its callback.
    EXPECT_EQ(manager().ActiveCount(), 201);
    ToFrame(12);
    EXPECT_EQ(manager().ActiveCount(), 0);
    EXPECT_NEAR(o->LocalScale().x, 2, kTol);
}

TEST_F(TweenTest, CompletionFollowsCreationOrder) {
    std::vector<std::string> order;
    // The objects are made in another order than their tweens, so an order taken from the objects
    // would not pass.
    std::vector<GameObject*> objs = {Make("C"), Make("A"), Make("B")};
    // Different durations and delays, all ending at 0.1 s.
    Tweens::MoveLocal(objs[2], {1, 0, 0}, 0.1f).OnComplete([&] { order.emplace_back("first"); });
    Tweens::MoveLocal(objs[0], {1, 0, 0}, 0.04f).SetDelay(0.06f).OnComplete([&] {
        order.emplace_back("second");
    });
    // A delayed call takes its place among the tweens by creation as well; it is not run ahead of
    // them or after them.
    Tweens::DelayedCall(0.1f, [&] { order.emplace_back("third"); });
    Tweens::MoveLocal(objs[1], {1, 0, 0}, 0.1f).OnComplete([&] { order.emplace_back("fourth"); });
    ToFrame(4);
    EXPECT_TRUE(order.empty());
    ToFrame(5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    GameObject* o = Make("Obj");
    TweenRef ref = Tweens::MoveLocal(o, {10, 0, 0}, 0.1f).SetEase(Ease::Linear);
    ToFrame(2);
    ref.Pause();
    EXPECT_FALSE(ref.IsPlaying());
    EXPECT_TRUE(ref.IsActive());
    // Eight paused frames would be more than enough to finish the tween, yet it holds at 4. After
    // Play() one frame brings it to 6, so the pause does not count as time run.
    ToFrame(10);
    EXPECT_NEAR(o->LocalPosition().x, 4, kTol);
    ref.Play();
    ToFrame(11);
    EXPECT_NEAR(o->LocalPosition().x, 6, kTol);
}

TEST_F(TweenTest, StaleRefDoesNotReachTheTweenThatReusedItsSlot) {
    GameObject* o = Make("Obj");
    // 0.02 s is a single frame, so the tween is over well before the next one is made.
    TweenRef old = Tweens::MoveLocal(o, {1, 0, 0}, 0.02f);
    ToFrame(2); // completed and freed
    TweenRef fresh = Tweens::MoveLocal(o, {5, 0, 0}, 0.1f).SetEase(Ease::Linear);
    old.Kill();
    // Calls on a stale ref do nothing but can still be chained. If they reached the new tween, it
    // would be paused or eased with InQuad.
    old.SetEase(Ease::InQuad).Pause();
    EXPECT_FALSE(old.IsActive());
    ToFrame(5);
    EXPECT_TRUE(fresh.IsPlaying());
    // Three frames of 5 at linear speed, starting from the 1 where the first tween ended.
    EXPECT_NEAR(o->LocalPosition().x, 1 + 4 * 0.6f, kTol);
}

TEST_F(TweenTest, MovesAlongAPathAtAnEvenSpeed) {
    GameObject* o = Make("Obj");
    // Lengths 3 and 4: one unit a frame.
    Tweens::MoveLocalPath(o, {{3, 0, 0}, {3, 4, 0}}, 0.14f).SetEase(Ease::Linear);
    struct Step {
        int frame;
        Vector3 at;
    };
    // The path starts where the object is, so its length is 3 + 4 = 7 and takes 7 frames. Giving
    // both parts the same time instead would put frame 3 at about x = 2.6, short of the corner.
    for (const Step& s : std::vector<Step>{{2, {2, 0, 0}}, {3, {3, 0, 0}}, {5, {3, 2, 0}}, {7, {3, 4, 0}}}) {
        ToFrame(s.frame);
        ExpectNear(o->LocalPosition(), s.at);
    }
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsPoints) {
    // A clock of 1 ms steps takes the place of the 0.02 s one, so the 1000 frames below cover the
    // whole second finely enough to see the object near each point.
    VirtualClock fine(*app, 0.001);
    GameObject* o = Make("Obj");
    const std::vector<Vector3> points = {{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    Tweens::MoveLocalPath(o, points, 1, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<float> closest(points.size(), 1e9f);
    float offChord = 0;
    for (int i = 0; i < 1000; ++i) {
        fine.Frames(1);
        const Vector3 p = o->LocalPosition();
        for (size_t k = 0; k < points.size(); ++k)
            closest[k] = std::min(closest[k], Vector3::Distance(p, points[k]));
        // Between (2,2) and (4,0) a straight line has x + y = 4; the curve bends away from it.
        if (p.x > 2.2f && p.x < 3.8f) offChord = std::max(offChord, std::abs(p.x + p.y - 4));
    }
    // The path is at least 8.5 units long, the length of its straight lines, so a step is close to
    // 0.01 and some step falls well within 0.02 of each point.
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_LT(closest[k], 0.02f) << "point " << k;
    // Without this, a path of straight lines would pass as well, as it also goes through the
    // points.
    EXPECT_GT(offChord, 0.05f);
    ExpectNear(o->LocalPosition(), points.back());
}

TEST_F(TweenTest, ShakeIsReproducibleStaysWithinStrengthAndReturnsToStart) {
    struct Case {
        std::string what;
        std::function<TweenRef(GameObject*)> shake;
        std::function<Vector3(GameObject*)> read;
        Vector3 strength;
    };
    const std::vector<Case> cases = {
        {"position",
         [](GameObject* o) { return Tweens::ShakePosition(o, 0.5f, Vector3(0.3f, 0.2f, 0)); },
         [](GameObject* o) { return o->LocalPosition(); },
         {0.3f, 0.2f, 0}},
        {"rotation",
         [](GameObject* o) { return Tweens::ShakeRotation(o, 0.5f, 15); },
         [](GameObject* o) { return Vector3(o->LocalRotation(), 0, 0); },
         {15, 0, 0}},
        {"scale",
         [](GameObject* o) { return Tweens::ShakeScale(o, 0.5f, 0.25f, 20, 45, false); },
         [](GameObject* o) { return o->LocalScale(); },
         {0.25f, 0.25f, 0}},
    };
    const auto run = [&](const Case& c, uint32_t seed) {
        // Position, rotation and scale all start away from zero, so a shake that returned to zero
        // rather than to its start would be noticed.
        GameObject* o = Make("Obj", {1, 2, 0});
        o->SetLocalRotation(10);
        o->SetLocalScale({1, 1, 1});
        const Vector3 start = c.read(o);
        // Seeded before the shake is made, so that the random numbers it draws depend on the seed
        // alone.
        Random::Seed(seed);
        c.shake(o);
        std::vector<Vector3> offsets;
        for (int i = 0; i < 25; ++i) {
            Frames(1);
            offsets.push_back(c.read(o) - start);
        }
        // 25 frames are the full 0.5 s. The comparison is exact, so repeated shakes cannot let an
        // object drift.
        EXPECT_EQ(c.read(o), start) << c.what << ": back exactly where it started";
        world().DestroyImmediate(o);
        return offsets;
    };
    for (const auto& c : cases) {
        const auto first = run(c, 99);
        const auto again = run(c, 99);
        const auto other = run(c, 100);
        // The same seed must give the very same offsets, bit for bit, and another seed different
        // ones.
        EXPECT_EQ(first, again) << c.what;
        EXPECT_NE(first, other) << c.what;
        float reach = 0;
        for (const Vector3& d : first) {
            EXPECT_LE(std::abs(d.x), c.strength.x + kTol) << c.what;
            EXPECT_LE(std::abs(d.y), c.strength.y + kTol) << c.what;
            EXPECT_EQ(d.z, 0.0f) << c.what;
            reach = std::max(reach, std::max(std::abs(d.x), std::abs(d.y)));
        }
        // A shake that hardly moved would pass the limits above, so at least 30% of the strength
        // must be reached.
        EXPECT_GT(reach, 0.3f * c.strength.x) << c.what << ": it does shake";
    }
}

TEST_F(TweenTest, ShakeFadesOutToZero) {
    // One second, 10 swings: with fade-out the last 18% of the time only runs from the 9th waypoint
    // (at most 20% of the strength) back to zero; without it, the 9th waypoint is at full strength.
    for (bool fadeOut : {true, false}) {
        GameObject* o = Make("Obj");
        Tweens::ShakePosition(o, 1, 1, 10, 90, fadeOut);
        float late = 0;
        for (int i = 1; i <= 50; ++i) {
            Frames(1);
            if (i * 0.02 > 0.82) late = std::max(late, o->LocalPosition().Magnitude());
        }
        if (fadeOut) {
            // The strength holds for each axis, so with x and y both at 0.2 the distance is 0.2
            // times the root of 2, about 0.28.
            EXPECT_LE(late, 0.2f * std::sqrt(2.0f) + kTol);
        } else {
            EXPECT_GT(late, 0.8f);
        }
        EXPECT_EQ(o->LocalPosition(), Vector3());
        world().DestroyImmediate(o);
    }
}

TEST_F(TweenTest, ShakeAndPunchWaypoints) {
    struct Case {
        std::string what;
        Oscillation o;
        std::vector<float> expectedX; // x of each waypoint
        std::vector<float> ends;
    };
    // With fading, the parts take 1, 2, 3, 4 and 5 fifteenths of the time, so the ends add up to
    // 1, 3, 6, 10 and 15 fifteenths, and the size falls by a fifth each time: 10, 8, 6, 4, 0.
    // Without it, the parts are equal. A punch scales its backward swings by the elasticity: 2 *
    // 0.8 * 0.5 = 0.8. In the last case 0.05 s at vibrato 10 gives half a waypoint, which is
    // raised to two.
    const std::vector<Case> cases = {
        // Straight back and forth: no randomness on one axis; 5 waypoints in 0.5 s at vibrato 10.
        {"shake, fading",
         Oscillation::Shake(0.5f, {10, 0, 0}, 10, 0, true, true),
         {10, -8, 6, -4, 0},
         {1 / 15.0f, 3 / 15.0f, 6 / 15.0f, 10 / 15.0f, 1}},
        {"shake, steady",
         Oscillation::Shake(0.5f, {10, 0, 0}, 10, 0, false, true),
         {10, -10, 10, -10, 0},
         {0.2f, 0.4f, 0.6f, 0.8f, 1}},
        {"punch",
         Oscillation::Punch(0.5f, {2, 0, 0}, 10, 0.5f),
         {2, -0.8f, 1.2f, -0.4f, 0},
         {1 / 15.0f, 3 / 15.0f, 6 / 15.0f, 10 / 15.0f, 1}},
        {"punch, no elasticity",
         Oscillation::Punch(0.5f, {2, 0, 0}, 10, 0),
         {2, 0, 1.2f, 0, 0},
         {1 / 15.0f, 3 / 15.0f, 6 / 15.0f, 10 / 15.0f, 1}},
        {"at least two waypoints", Oscillation::Punch(0.05f, {2, 0, 0}, 10, 1), {2, 0}, {0.5f / 1.5f, 1}},
    };
    for (const auto& c : cases) {
        // The loop below indexes the offsets by the expected values, so the sizes must agree
        // before it runs.
        ASSERT_EQ(c.o.Offsets().size(), c.expectedX.size()) << c.what;
        // The random start side only flips the sign of a single-axis shake.
        const float side = c.o.Offsets()[0].x < 0 ? -1.0f : 1.0f;
        for (size_t i = 0; i < c.expectedX.size(); ++i) {
            EXPECT_NEAR(c.o.Offsets()[i].x, side * c.expectedX[i], kTol) << c.what << " #" << i;
            EXPECT_NEAR(c.o.Ends()[i], c.ends[i], 1e-6f) << c.what << " #" << i;
        }
        // Exactly zero at the end, because this offset is what brings the object back to its
        // start.
        EXPECT_EQ(c.o.At(1, Ease::OutQuad), Vector3()) << c.what;
        // The ease is applied within each swing, so at the end of the first one the offset is the
        // first waypoint itself.
        ExpectNear(c.o.At(c.o.Ends()[0], Ease::OutQuad), c.o.Offsets()[0]);
    }
}

TEST_F(TweenTest, TwoAxisShakeTurnsBackEachSwing) {
    Random::Seed(5);
    const Oscillation o = Oscillation::Shake(1, {1, 1, 0}, 10, 0, true, false);
    const auto& p = o.Offsets();
    ASSERT_EQ(p.size(), 10u);
    // The last waypoint is zero, and its product with the one before would be 0 and not below, so
    // the loop stops short of it.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        // A negative dot product means an angle of more than 90 degrees between one swing and the
        // next, so the object passes back over its start side.
        EXPECT_LT(p[i].x * p[i - 1].x + p[i].y * p[i - 1].y, 0) << "#" << i;
        // The limit fades with the index: for waypoint 5 of 10 it is half of the root of 2, about
        // 0.71.
        EXPECT_LE(p[i].Magnitude(), std::sqrt(2.0f) * (1 - i / 10.0f) + kTol) << "#" << i;
    }
}

TEST_F(TweenTest, PunchScaleSpringsBackToTheStart) {
    struct Case {
        float elasticity;
        bool dipsBelow;
    };
    for (const Case& c : std::vector<Case>{{1, true}, {0, false}}) {
        GameObject* o = Make("Obj");
        o->SetLocalScale({2, 2, 1});
        Tweens::PunchScale(o, {0.5f, 0.5f, 0}, 0.5f, 10, c.elasticity);
        float lo = 2, hi = 2;
        for (int i = 0; i < 25; ++i) {
            Frames(1);
            lo = std::min(lo, o->LocalScale().x);
            hi = std::max(hi, o->LocalScale().x);
        }
        // The peak of 2.5 comes after a fifteenth of 0.5 s, about 0.033 s, which lies between
        // frames 1 and 2, so the highest value seen is a little lower.
        EXPECT_GT(hi, 2.3f) << c.elasticity;
        // With elasticity 1 the scale swings below its start of 2; with 0 it only returns to it
        // and goes out again.
        EXPECT_EQ(lo < 2 - kTol, c.dipsBelow) << c.elasticity;
        EXPECT_EQ(o->LocalScale(), Vector3(2, 2, 1)) << c.elasticity;
        world().DestroyImmediate(o);
    }
}

TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
    LogCapture log;
    // Without a target the returned ref refers to no tween, yet the calls chained to it must still
    // work.
    TweenRef none = Tweens::MoveLocal(nullptr, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tween] no target: nothing to tween"));

    // Calling an empty std::function throws, so the tween has to leave both out. It still takes
    // its time and ends like any other.
    TweenRef empty = Tweens::To(std::function<float()>(), std::function<void(float)>(), 1.0f, 0.04f);
    GameObject* o = Make("Obj");
    // An unknown name keeps the ease the tween had, so half-way through it is at 0.75 of 4, which
    // is 3.
    TweenRef ref = Tweens::MoveLocal(o, {4, 0, 0}, 0.2f).SetEase("OutQuadratic");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tween] unknown ease \"OutQuadratic\""));
    ToFrame(5);
    EXPECT_NEAR(o->LocalPosition().x, 3, kTol); // still the default OutQuad
    EXPECT_FALSE(empty.IsActive());             // ran to its end without a getter or setter

    // The sequence refuses the tween and leaves it as it was: it goes on by itself and ends on
    // frame 10.
    Tweens::Sequence().Append(ref); // already running
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "[Tween] a sequence takes only a live tween not started yet, before it starts itself"));
    EXPECT_TRUE(ref.IsActive());
    ToFrame(10);
    EXPECT_NEAR(o->LocalPosition().x, 4, kTol);
}

TEST_F(TweenTest, TweensInsideASequenceAreControlledThroughIt) {
    GameObject* o = Make("Obj");
    TweenRef inner = Tweens::MoveLocal(o, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetId("inner");
    SequenceRef seq = Tweens::Sequence().Append(inner);
    // Once a tween is in a sequence, calls through its own ref have no effect; frame 2 still shows
    // it moving, at 4.
    inner.Kill();
    inner.Pause();
    // The tween is not found by id or by target either, so only the sequence can end it.
    EXPECT_EQ(Tweens::Kill("inner"), 0);
    EXPECT_FALSE(Tweens::IsTweening(o));
    ToFrame(2);
    EXPECT_NEAR(o->LocalPosition().x, 4, kTol);
    // Completing the sequence takes the tween inside to its end value and ends it too.
    seq.Complete();
    EXPECT_NEAR(o->LocalPosition().x, 10, kTol);
    EXPECT_FALSE(inner.IsActive());
}
