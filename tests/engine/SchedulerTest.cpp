/*
 * Steps an app frame by frame and checks when scheduled callbacks run. Delays are counted in
 * scaled time unless a timer asks for unscaled, and a frame is 0.02 s except where a test brings
 * its own clock. Timers end by firing, by being cancelled or when the owner whose token they hold
 * is destroyed.
 */
#include "support/AppTest.hpp"

#include "engine/app/Time.hpp"
#include "engine/sequence/Scheduler.hpp"

#include <vector>

using namespace cw;

namespace {

class Timers : public test::AppTest {
protected:
    Scheduler& timers() { return app->Timers(); }
};

TEST_F(Timers, OneShotFiresOnceAfterItsDelay) {
    int fired = 0;
    timers().After(0.1, [&] { ++fired; });
    Frames(4);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timers, RepeatingKeepsItsCadenceWithoutDrift) {
    std::vector<uint64_t> frames;
    // 0.03 s frames do not divide 1 s: ticks must still land on every whole second.
    VirtualClock odd(*app, 0.03);
    timers().Every(1.0, [&] { frames.push_back(Time::frameCount()); });
    odd.Frames(101); // 3.03 s
    // Frame 34 is at 1.02 s, 67 at 2.01 s and 100 at 3.00 s. Counting each second from the late
    // tick instead would push the third one past frame 100.
    EXPECT_EQ(frames, (std::vector<uint64_t>{34, 67, 100}));
}

TEST_F(Timers, UnscaledIgnoresTimeScale) {
    int scaled = 0, unscaled = 0;
    timers().After(0.5, [&] { ++scaled; });
    timers().After(0.5, [&] { ++unscaled; }, {}, true);
    Time::SetTimeScale(0);
    // 30 frames are 0.6 s of real time, enough for the unscaled timer alone.
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(Timers, CancelAndOwnerDeathStopThem) {
    int a = 0, b = 0;
    TimerId id = timers().Every(0.1, [&] { ++a; });
    GameObject* owner = GameObject::Create("owner");
    timers().Every(0.1, [&] { ++b; }, owner->LifeToken());
    Frames(5);
    timers().Cancel(id);
    world().DestroyImmediate(owner);
    Frames(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(timers().IsPending(id));
}

TEST_F(Timers, EndOfFrameRunsAfterDrawingAndCallbacksMayAddTimers) {
    std::vector<int> order;
    timers().AtEndOfFrame([&] {
        order.push_back(1);
        timers().AtEndOfFrame([&] { order.push_back(2); }); // next frame's end
    });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

} // namespace
