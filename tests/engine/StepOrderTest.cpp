#include "support/AppTest.hpp"

#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

using Calls = std::vector<std::string>;

// Updates only while it has work; `wakes` is woken from this one's own Update, as a board wakes
// the piece a finger presses.
struct Sleeper : Component {
    Calls* calls = nullptr;
    std::string tag;
    int work = 0;
    Sleeper* wakes = nullptr;
    void Update() override {
        calls->push_back(tag);
        if (wakes) {
            wakes->work = 1;
            wakes->Wake();
            wakes = nullptr;
        }
        if (work > 0) --work;
        if (work == 0) Sleep();
    }
};

class StepOrder : public test::AppTest {
protected:
    Sleeper* Add(const std::string& tag, GameObject* parent = nullptr) {
        auto* s = GameObject::Create(tag, parent)->AddComponent<Sleeper>();
        s->calls = &calls;
        s->tag = tag;
        s->work = 100;
        return s;
    }
    Calls calls;
};

struct WakeCase {
    const char* name;
    int waker;   // index of the component that wakes the sleeper in its Update
    Calls frame; // the frame in which it wakes
    Calls after; // the frame after
};

// A woken component steps in the place it was added in, in the same pass when that place is
// still ahead, as it would if it had stepped all along doing nothing.
TEST_F(StepOrder, AWokenComponentStepsInItsOldPlace) {
    const WakeCase cases[] = {
        {"woken by an earlier one", 0, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"woken by a later one", 3, {"a", "c", "d"}, {"a", "b", "c", "d"}},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        App own;
        VirtualClock ownClock(own);
        calls.clear();
        Sleeper* s[] = {Add("a"), Add("b"), Add("c"), Add("d")};
        s[1]->work = 1;
        ownClock.Frames(1);
        EXPECT_EQ(calls, (Calls{"a", "b", "c", "d"}));
        EXPECT_TRUE(s[1]->Asleep());
        calls.clear();
        ownClock.Frames(1);
        EXPECT_EQ(calls, (Calls{"a", "c", "d"}));
        calls.clear();
        s[c.waker]->wakes = s[1];
        ownClock.Frames(1);
        EXPECT_EQ(calls, c.frame);
        calls.clear();
        ownClock.Frames(1);
        EXPECT_EQ(calls, c.after);
    }
}

TEST_F(StepOrder, ComponentsStartedLaterStepInTheOrderTheyWereAdded) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    Add("a", hidden);
    Add("b");
    Frames(1);
    EXPECT_EQ(calls, (Calls{"b"}));
    calls.clear();
    hidden->SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(StepOrder, AComponentWokenWhileHiddenStepsOnceShown) {
    GameObject* box = GameObject::Create("box");
    Sleeper* a = Add("a", box);
    a->work = 1;
    Add("b");
    Frames(2);
    EXPECT_TRUE(a->Asleep());
    box->SetActive(false);
    a->work = 2;
    a->Wake();
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"b"}));
    box->SetActive(true);
    calls.clear();
    Frames(3);
    EXPECT_EQ(calls, (Calls{"a", "b", "a", "b", "b"}));
}

TEST_F(StepOrder, ASleepingComponentLetsQuietFramesPass) {
    Sleeper* a = Add("a");
    a->work = 1;
    clock.PassQuietFrames(true);
    Frames(1);
    const int64_t stepped = clock.Stepped();
    Frames(5);
    EXPECT_EQ(clock.Stepped(), stepped);
    a->work = 1;
    a->Wake();
    Frames(1);
    EXPECT_EQ(clock.Stepped(), stepped + 1);
}

} // namespace
