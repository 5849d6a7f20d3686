/*
 * Runs coroutines owned by a component through whole app frames and checks where each one resumes,
 * stops or ends. The coroutines note their progress in the component's log together with the frame
 * number; a test starts one, steps frames of 0.02 s and compares the log. Starting runs the body
 * at once up to its first real wait, so entries can exist before a frame has passed. The app's
 * count of running sequences shows that a finished, stopped or failed one is also removed.
 */
#include "support/AppTest.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/SequenceRunner.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

struct Runner : Component {
    std::vector<std::string> log;
    std::vector<uint64_t> frames;
    int polls = 0;
    bool flag = false;

    void Note(const std::string& what) {
        log.push_back(what);
        frames.push_back(Time::frameCount());
    }
    Sequence Poll(double interval, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait(interval);
            ++polls;
            Note("poll@" + std::to_string(Time::frameCount()));
        }
    }
    Sequence Steps() {
        Note("begin");
        co_await NextFrame();
        Note("next");
        co_await EndOfFrame();
        Note("end");
        co_await NextFixedStep();
        Note("fixed");
        co_await WaitUntil([this] { return flag; });
        Note("until");
    }
    Sequence Child(std::string name, int frames) {
        Note(name + ".in");
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        Note(name + ".out");
    }
    Sequence Parent() {
        co_await Child("a", 0);
        Note("after a");
        co_await Child("b", 2);
        Note("after b");
    }
    Sequence Deep(int depth) {
        // Deep(3) nests four sequences, depths 3 to 0, and none of them ever waits for a frame.
        if (depth > 0) co_await Deep(depth - 1);
    }
    Sequence DeepChain() {
        // 80000 sequences finish inside one StartSequence call. If each finished child resumed its
        // parent through a nested call, the stack would grow with the loop.
        for (int i = 0; i < 20000; ++i) co_await Deep(3);
        Note("chain done");
    }
    Sequence StopsItself() {
        Note("before stop");
        // Stopping cannot cut off code that is running: the body goes on to its next co_await and
        // is not resumed from there.
        StopAllSequences();
        Note("runs until its next wait");
        co_await NextFrame();
        Note("never");
    }
    Sequence DestroysOwner() {
        // The component this body belongs to is gone by the next frame, so resuming after the wait
        // would call Note on a dead object.
        gameObject()->GetWorld().Destroy(gameObject());
        co_await NextFrame();
        Note("never");
    }
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Sequence Realtime() {
        co_await WaitRealtime(0.1);
        Note("real");
    }
};

class Sequences : public test::AppTest {
protected:
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(Sequences, StartRunsAtOnceUntilFirstWait) {
    runner->StartSequence(runner->Steps());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Sequences, EachAwaitableResumesAtItsPointInTheFrame) {
    runner->StartSequence(runner->Steps());
    Frames(1);
    // next frame, then the end of that same frame
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "next", "end"}));
    // The fixed step was asked for at the end of frame 1, so frame 2 is the first that can deliver
    // it.
    Frames(1);
    EXPECT_EQ(runner->log.back(), "fixed");
    Frames(3);
    EXPECT_EQ(runner->log.back(), "fixed");
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(runner->log.back(), "until");
    EXPECT_EQ(app->Sequences().Count(), 0);
}

TEST_F(Sequences, WaitLoopPollsEveryIntervalOfScaledTime) {
    runner->StartSequence(runner->Poll(0.1, 3));
    Frames(15);
    // 0.02 s frames: wakes on frames 5, 10 and 15
    EXPECT_EQ(runner->log, (std::vector<std::string>{"poll@5", "poll@10", "poll@15"}));
}

TEST_F(Sequences, ScaledWaitFollowsTimeScaleRealtimeDoesNot) {
    runner->StartSequence(runner->Poll(0.1, 1));
    runner->StartSequence(runner->Realtime());
    Time::SetTimeScale(0.5);
    // Five frames are 0.1 s of real time but only 0.05 s at half speed; the scaled wait needs ten.
    Frames(5);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
    Frames(5);
    EXPECT_EQ(runner->polls, 1);
    Time::SetTimeScale(0);
    runner->StartSequence(runner->Poll(0.1, 1));
    Frames(50);
    EXPECT_EQ(runner->polls, 1);
}

TEST_F(Sequences, NestedSequenceRunsToItsEnd) {
    runner->StartSequence(runner->Parent());
    // Child "a" has no frames to wait for, so the parent passes straight through it and stops
    // inside "b", all within the start call.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a.in", "a.out", "after a", "b.in"}));
    Frames(2);
    EXPECT_EQ(runner->log.back(), "after b");
    // The parent goes on in the same frame its child ends in; handing back control costs no extra
    // frame.
    EXPECT_EQ(runner->frames.back(), 2u);
}

TEST_F(Sequences, LongChainOfInstantChildrenDoesNotGrowTheStack) {
    runner->StartSequence(runner->DeepChain());
    EXPECT_EQ(runner->log.back(), "chain done");
}

TEST_F(Sequences, StopAllFromInsideStopsAtItsNextWait) {
    runner->StartSequence(runner->StopsItself());
    Frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before stop", "runs until its next wait"}));
    EXPECT_EQ(app->Sequences().Count(), 0);
}

TEST_F(Sequences, OwnerDestroyedByItsOwnSequence) {
    Handle<Runner> h(runner);
    runner->StartSequence(runner->DestroysOwner());
    Frames(3);
    EXPECT_FALSE(h);
    EXPECT_EQ(app->Sequences().Count(), 0);
}

TEST_F(Sequences, StopByHandleAndHidingTheObjectStop) {
    auto a = runner->StartSequence(runner->Poll(0.1, 10));
    runner->StartSequence(runner->Poll(0.1, 10));
    EXPECT_TRUE(app->Sequences().IsRunning(a));
    runner->StopSequence(a);
    EXPECT_FALSE(app->Sequences().IsRunning(a));
    Frames(5);
    // Five frames make one interval, so a single poll means only the second sequence is still
    // running.
    EXPECT_EQ(runner->polls, 1);
    runner->gameObject()->SetActive(false);
    // Hiding the object ends its sequences at once, without waiting for a frame.
    EXPECT_EQ(app->Sequences().Count(), 0);
    LogCapture log;
    EXPECT_FALSE(runner->StartSequence(runner->Poll(0.1, 1)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Sequence] not started: runner is inactive"));
}

TEST_F(Sequences, OneSequenceStopsAnotherDueTheSameFrame) {
    struct Stopper : Component {
        SequenceHandle victim;
        Sequence StopLater() {
            co_await NextFrame();
            StopSequence(victim);
        }
    };
    auto* stopper = GameObject::Create("stopper")->AddComponent<Stopper>();
    stopper->StartSequence(stopper->StopLater());
    // The victim starts second, so the stopper resumes first in frame 1 and must keep it from
    // running although it is due in that frame too. Setting the handle this late is fine, because
    // StopLater reads it only after its wait.
    stopper->victim = runner->StartSequence(runner->Child("victim", 1));
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"victim.in"}));
}

TEST_F(Sequences, ErrorInsideIsLoggedAndEndsIt) {
    LogCapture log;
    runner->StartSequence(runner->Throws());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Sequence] stopped by an error: boom"));
    EXPECT_EQ(app->Sequences().Count(), 0);
}

} // namespace
