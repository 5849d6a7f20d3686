/*
 * Plays JSON-described animator states over simulated frames of 0.02 s and checks the pose, the
 * current state and the clip-end events. Make builds the object and hooks its clip-end callback,
 * Frames moves the clock, and the tests then read the transform or the state info. Most expected
 * numbers follow from the rest pose that Make gives the object combined with the keys in
 * kOpenClose. The resource root and the controller cache are shared between tests, so the fixture
 * sets them up and puts them back around each one.
 */
#include "support/AppTest.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/Templates.hpp"

#include <string>
#include <vector>

using namespace cw;
using Json = nlohmann::ordered_json;

namespace {

class AnimatorTest : public test::AppTest {
protected:
    AnimatorTest() {
        Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
        AnimatorController::ClearCache();
    }
    // The cache is emptied again here so that controllers read from the fixture assets do not stay
    // behind once the root points back to the real ones.
    ~AnimatorTest() override {
        AnimatorController::ClearCache();
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    }

    // An object at (3, 4) with scale 2 carrying an animator with these fields.
    Animator* Make(Json animator) {
        // The JSON is taken by value, so adding the type here leaves the caller's copy, such as
        // the shared kOpenClose, as it was.
        animator["type"] = "Animator";
        Json tree = {
            {"name", "Popup"}, {"position", {3, 4}}, {"scale", 2}, {"components", Json::array({animator})}};
        GameObject* o = Templates::Instantiate(tree, nullptr, "test");
        Animator* a = o ? o->GetComponent<Animator>() : nullptr;
        // The callback is hooked up only after instantiation, and a failed instantiation gives
        // nullptr, which the tests assert on before going further.
        if (a)
            a->onClipEnd = [this](std::string_view state, std::string_view event) {
                // The views are copied into strings because the entries are compared long after
                // the callback has returned.
                ends.push_back(std::string(state) + ":" + std::string(event));
            };
        return a;
    }

    // Clip ends as "state:event", in the order they were raised. All animators built by Make in
    // one test write here, so a test with several cases clears it between them.
    std::vector<std::string> ends;
};

// Open and Close give no length, so their last key sets it: 0.2 s or 10 frames for Open, 0.1 s or
// 5 frames for Close. Scale keys multiply the rest scale, while position keys are added to the
// rest position. The default is named because Intro comes first in the list.
const Json kOpenClose = Json::parse(R"({
  "default": "Open",
  "states": [
    { "name": "Intro", "length": 0.1, "next": "Open" },
    { "name": "Open", "scale": [[0, 0.5], [0.2, 1]], "position": [[0, [0, -10]], [0.2, [0, 0]]],
      "rotation": [[0, 90], [0.2, 0]], "next": "Idle", "event": "Opened", "triggers": { "Close": "Close" } },
    { "name": "Idle", "loop": true, "length": 0.1, "event": "Beat", "triggers": { "Close": "Close" } },
    { "name": "Close", "scale": [[0, 1], [0.1, 0]], "event": "Closed" }
  ]
})");

TEST_F(AnimatorTest, DefaultStatePlaysFromEnableAndItsKeysShapeThePose) {
    // At 5 frames Open is half done: scale 2 * 0.75 = 1.5, y 4 - 5 = -1, rotation 45. At 30 frames
    // Idle is playing, which has no keys, so the object shows its rest pose.
    struct Case {
        int frames;
        float scale, y, rotation;
    } cases[] = {
        {0, 1.0f, -6, 90},
        {5, 1.5f, -1, 45},
        {10, 2.0f, 4, 0},
        {30, 2.0f, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        Animator* a = Make(kOpenClose);
        ASSERT_NE(a, nullptr);
        Frames(c.frames);
        GameObject* o = a->gameObject();
        EXPECT_NEAR(o->LocalScale().x, c.scale, 1e-5);
        EXPECT_NEAR(o->LocalScale().y, c.scale, 1e-5);
        EXPECT_FLOAT_EQ(o->LocalScale().z, 1);
        EXPECT_NEAR(o->LocalPosition().x, 3, 1e-5);
        EXPECT_NEAR(o->LocalPosition().y, c.y, 1e-5);
        EXPECT_NEAR(o->LocalRotation(), c.rotation, 1e-4);
        world().DestroyImmediate(o);
    }
}

TEST_F(AnimatorTest, AlphaFadesTheSpriteAndComesBackWhenDisabled) {
    // Without a "default" the first state, Show, is the one that plays. Animated alpha replaces
    // the sprite's own 0.8 instead of multiplying it, which is why the table reaches a full 1 at
    // frame 10.
    Json tree = Json::parse(R"({"name": "Badge", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/none", "color": [1, 1, 1, 0.8]},
        {"type": "Animator", "states": [{"name": "Show", "alpha": [[0, 0], [0.2, 1]], "next": "Hide"},
                                        {"name": "Hide", "alpha": [[0, 1], [0.1, 0.5, "InQuad"]]}]}]})");
    GameObject* o = Templates::Instantiate(tree, nullptr, "test");
    ASSERT_NE(o, nullptr);
    auto* sprite = o->GetComponent<SpriteRenderer>();
    // Frame 13 is 0.06 s into Hide, 0.6 of its segment; InQuad makes that 0.36, so alpha is 1 -
    // 0.5 * 0.36 = 0.82. Hide has no next state and keeps its last key, 0.5, at frame 20.
    struct Case {
        int frames; // in all
        float alpha;
    } cases[] = {{0, 0}, {5, 0.5f}, {10, 1}, {13, 1 - 0.5f * 0.36f}, {20, 0.5f}};
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        // The cases share one object and give total frame counts, so just the difference is
        // stepped and the rows must stay in ascending order.
        Frames(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(sprite->Alpha(), c.alpha, 1e-5);
    }
    o->SetActive(false);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.8f);
}

TEST_F(AnimatorTest, EasingShapesTheSegmentEndingAtItsKey) {
    struct Case {
        const char* ease;
        // The Back easings leave the range of their keys: OutBack is at 1.0876975 halfway, which
        // puts x at 3 + 10.876975, and InBack is below its start.
        float half; // value halfway, from 0 to 1
    } cases[] = {
        {"Linear", 0.5f},         {"InQuad", 0.25f},    {"OutQuad", 0.75f},      {"InOutQuad", 0.5f},
        {"InCubic", 0.125f},      {"OutCubic", 0.875f}, {"OutBack", 1.0876975f}, {"InBack", -0.0876975f},
        {"OutBounce", 0.765625f}, {"InOutSine", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        Animator* a =
            Make({{"states", {{{"name", "S"}, {"position", {{0, {0, 0}}, {0.2, {10, 0}, c.ease}}}}}}});
        ASSERT_NE(a, nullptr);
        // 5 frames are 0.1 s, half of the 0.2 s segment.
        Frames(5);
        EXPECT_NEAR(a->gameObject()->LocalPosition().x - 3, 10 * c.half, 1e-4);
        world().DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorTest, TriggersAndClipEndsMoveBetweenStates) {
    struct Case {
        const char* what;
        int triggerAtFrame; // -1: never
        int frames;
        const char* state;
        // The whole part counts finished cycles. After 22 frames, 0.44 s, Open has used 0.2 s and
        // the other 0.24 s are 2.4 cycles of the 0.1 s Idle. A state that does not loop counts on
        // as well: Close reaches 3.2 but raises its event just once.
        float normalizedTime;
        // A state left through a trigger raises no end event, so closing during Open leaves this
        // list empty.
        std::vector<std::string> ends;
    } cases[] = {
        {"open ends into idle with the time left over", -1, 12, "Idle", 0.4f, {"Open:Opened"}},
        {"idle loops and raises each cycle", -1, 22, "Idle", 2.4f, {"Open:Opened", "Idle:Beat", "Idle:Beat"}},
        {"idle after three cycles",
         -1,
         26,
         "Idle",
         3.2f,
         {"Open:Opened", "Idle:Beat", "Idle:Beat", "Idle:Beat"}},
        {"close enters at its start", 3, 4, "Close", 0, {}},
        {"close during open", 3, 5, "Close", 0.2f, {}},
        {"close runs to its end and stays", 3, 20, "Close", 3.2f, {"Close:Closed"}},
        {"close from idle", 13, 15, "Close", 0.2f, {"Open:Opened"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ends.clear();
        Animator* a = Make(kOpenClose);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->IsInState("Open"));
        for (int f = 0; f < c.frames; ++f) {
            // The trigger is set before the frame that acts on it. That frame enters Close at time
            // 0, and the next one brings it to 0.02 / 0.1 = 0.2.
            if (f == c.triggerAtFrame) a->SetTrigger("Close");
            Frames(1);
        }
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.name, c.state);
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-4);
        EXPECT_EQ(ends, c.ends);
        // Taking a transition uses the trigger up; otherwise it would still be pending for a later
        // state.
        EXPECT_FALSE(a->IsTriggerSet("Close"));
        world().DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt) {
    Animator* a = Make(kOpenClose);
    ASSERT_NE(a, nullptr);
    // Play switches at once. Intro lasts 0.1 s, so it is still running after 4 frames and ends on
    // the fifth.
    ASSERT_TRUE(a->Play("Intro"));
    a->SetTrigger("Close"); // Intro has no transition for it
    Frames(4);
    EXPECT_TRUE(a->IsInState("Intro"));
    EXPECT_TRUE(a->IsTriggerSet("Close"));
    Frames(1); // Intro ends into Open, which takes the trigger
    EXPECT_TRUE(a->IsInState("Close"));
    EXPECT_FALSE(a->IsTriggerSet("Close"));
    EXPECT_NEAR(a->gameObject()->LocalScale().x, 2, 1e-5); // Close at its first key
}

TEST_F(AnimatorTest, UpdateModeChoosesScaledOrUnscaledTime) {
    struct Case {
        const char* mode;
        double timeScale;
        // Open lasts 0.2 s. 5 frames are 0.1 s unscaled, hence 0.5; at time scale 0.5 Normal mode
        // sees 0.05 s, hence 0.25.
        float normalizedTime; // of Open after 5 frames
    } cases[] = {
        {"Normal", 1, 0.5f},       {"Normal", 0.5, 0.25f},      {"Normal", 0, 0},
        {"UnscaledTime", 0, 0.5f}, {"UnscaledTime", 0.5, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " at time scale " << c.timeScale);
        Json fields = kOpenClose;
        fields["updateMode"] = c.mode;
        Animator* a = Make(fields);
        ASSERT_NE(a, nullptr);
        Time::SetTimeScale(c.timeScale);
        Frames(5);
        EXPECT_TRUE(a->IsInState("Open"));
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedTime, 1e-4);
        world().DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorTest, DisablingRestoresThePoseAndEnablingStartsOver) {
    Animator* a = Make(kOpenClose);
    ASSERT_NE(a, nullptr);
    GameObject* o = a->gameObject();
    Frames(5);
    // No state uses this trigger, so it stays pending until the animator is disabled.
    a->SetTrigger("Unused");
    o->SetActive(false);
    EXPECT_EQ(o->LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(o->LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(o->LocalRotation(), 0);
    o->SetLocalPosition({5, 5, 0}); // moved while hidden: the new rest pose
    o->SetActive(true);
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    EXPECT_FALSE(a->IsTriggerSet("Unused"));
    // The first keys are applied on enabling, before a frame has run: the new rest y of 5 with the
    // offset -10 gives -5, and scale 2 * 0.5 gives 1.
    EXPECT_NEAR(o->LocalPosition().y, -5, 1e-5);
    EXPECT_NEAR(o->LocalScale().x, 1, 1e-5);
}

TEST_F(AnimatorTest, ControllerFromAResourceIsSharedAndPlaysPopupStates) {
    Animator* a = Make({{"controller", "Animations/Popup"}});
    Animator* b = Make({{"controller", "Animations/Popup"}});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->Controller(), nullptr);
    // The controller is shared but the playing state is not: only a gets the Close trigger below,
    // while b stays open.
    EXPECT_EQ(a->Controller(), b->Controller());
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_NEAR(a->gameObject()->LocalScale().x, 0, 1e-6);
    Frames(10);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_NEAR(a->gameObject()->LocalScale().x, 2, 1e-5);
    a->SetTrigger("Close");
    Frames(5); // entered on the first, 0.08 s into the close
    EXPECT_GT(a->gameObject()->LocalScale().x, 0.1f);
    Frames(1);
    EXPECT_NEAR(a->gameObject()->LocalScale().x, 0, 1e-5);
    // Two Opened entries, one from each animator, but a single Closed from a.
    EXPECT_EQ(ends, (std::vector<std::string>{"Open:Opened", "Open:Opened", "Close:Closed"}));
}

TEST_F(AnimatorTest, BadControllersAreReported) {
    struct Case {
        const char* json;
        std::string error;
        // Whether a controller is left after the error. A broken state list or a missing resource
        // gives none; a bad name, easing or key is dropped by itself and the rest still plays.
        bool usable;
    } cases[] = {
        {R"({"states": []})", "[Animator] Popup Animator: \"states\" must be a list of states", false},
        {R"({"states": [{"length": 1}]})", "[Animator] Popup Animator: every state needs a \"name\"", false},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "[Animator] Popup Animator: two states are named \"A\"", false},
        {R"({"states": [{"name": "A", "next": "B"}]})",
         "[Animator] Popup Animator: state \"A\" \"next\" names no state; ignored", true},
        {R"({"states": [{"name": "A", "triggers": {"Go": "Nowhere"}}]})",
         "[Animator] Popup Animator: state \"A\" trigger \"Go\" names no state; ignored", true},
        {R"({"states": [{"name": "A", "scale": [[0, 1], [1, 2, "Wobbly"]]}]})",
         "[Animator] Popup Animator: state \"A\" unknown easing \"Wobbly\"; linear used", true},
        {R"({"states": [{"name": "A", "position": [[0, 1]]}]})",
         "[Animator] Popup Animator: state \"A\" \"position\" key [0,1] should be [time, value(, \"Ease\")]",
         true},
        {R"({"controller": "Animations/None"})", "[Animator] no controller at \"Animations/None\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The capture must exist before Make, since the errors are logged while the object is
        // being instantiated.
        LogCapture log;
        Animator* a = Make(Json::parse(c.json));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(a->Controller() != nullptr, c.usable);
        if (!c.usable) Frames(2); // an animator without a controller just does nothing
        world().DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorTest, ClipEndCallbackMayDestroyOrRedirect) {
    struct Case {
        const char* what;
        bool destroy;
    } cases[] = {{"destroys the object at once", true}, {"plays another state", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator* a = Make(kOpenClose);
        ASSERT_NE(a, nullptr);
        // Handles are used because the callback may destroy the object while the animator is still
        // in its update; the handle then tests false, where a raw pointer would dangle.
        Handle<GameObject> object(a->gameObject());
        Handle<Animator> animator(a);
        a->onClipEnd = [this, object, animator, destroy = c.destroy](std::string_view, std::string_view) {
            if (destroy)
                world().DestroyImmediate(object.Get());
            else
                animator->Play("Close", 0.5f);
        };
        // Open ends on frame 10, where the callback runs. Its Play wins over Open's own "next",
        // and frame 11 adds 0.02 / 0.1 to the 0.5 start, giving 0.7.
        Frames(11);
        EXPECT_EQ(static_cast<bool>(object), !c.destroy);
        if (!c.destroy) {
            EXPECT_TRUE(animator->IsInState("Close"));
            EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f + 0.2f, 1e-4);
            world().DestroyImmediate(object.Get());
        }
    }
}

} // namespace
