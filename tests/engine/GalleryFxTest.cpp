/*
 * Checks the gallery's popup, demo sounds and lightning strikes by reading engine state. Audio
 * runs on a silent backend whose voices tell which clips are playing, and effects are found as
 * active root objects by name. Taps trigger the popup and the sounds, while the strikes come by
 * themselves as time passes, so the tests step the clock between checks.
 */
#include "support/UiTest.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/effects/ParticleBurst.hpp"
#include "engine/gallery/GalleryController.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace cw;

namespace {

class GalleryFx : public test::UiTest {
protected:
    // Audio must be set up before the scene loads. The load result is kept for the tests to
    // assert, because a constructor cannot use ASSERT macros.
    GalleryFx() {
        Audio::InitSilent();
        loaded = SceneManager::LoadSceneNow("Gallery");
        Frames(1);
    }
    // The base class's members would outlive this body, so they are released here by hand: the
    // presentation first, then the app, and audio last, so that the scene's teardown still finds
    // audio open.
    ~GalleryFx() override {
        presentation.reset();
        app.reset();
        Audio::Shutdown();
    }

    // Needs the silent backend: the cast to a reference throws std::bad_cast for another one. The
    // clips come in the order of the voice container, which need not be the order they started in.
    static std::vector<std::string> Playing() {
        std::vector<std::string> clips;
        for (const auto& [id, v] : dynamic_cast<NullAudioBackend&>(Audio::Backend()).Voices())
            clips.push_back(v.clip);
        return clips;
    }
    // Leaves out inactive and destroyed objects, so effects resting in the pool do not count. The
    // world keeps ownership of the objects returned.
    std::vector<GameObject*> ActiveRoots(const std::string& name) {
        std::vector<GameObject*> out;
        for (const auto& r : world().Roots())
            if (r->name == name && r->ActiveInHierarchy() && !r->IsDestroyed()) out.push_back(r.get());
        return out;
    }

    bool loaded = false;
};

TEST_F(GalleryFx, PopupOpensOnTapAndClosesThroughItsAnimator) {
    ASSERT_TRUE(loaded);
    GameObject* popup = world().Find("Canvas/Demo Popup");
    GameObject* panel = world().Find("Canvas/Demo Popup/Panel");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(panel, nullptr);
    auto* animator = panel->GetComponent<Animator>();
    auto* group = panel->GetComponent<CanvasGroup>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(popup->ActiveSelf());

    ASSERT_TRUE(input.TapObject("Canvas/FX Buttons/Popup Button"));
    ASSERT_TRUE(popup->ActiveInHierarchy());
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_LT(group->alpha, 1);
    EXPECT_LT(panel->LocalScale().x, 1);
    clock.Advance(0.4);
    EXPECT_TRUE(animator->IsInState("Open")); // it rests there
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(panel->LocalScale().x, 1, 1e-5);

    // The popup lies over the gallery: a tap on a widget under it does not reach the widget.
    auto* gallery = world().Find("Gallery")->GetComponent<GalleryController>();
    // TapObject returns true although the popup takes the tap, so the counter is what shows that
    // the button was not reached.
    ASSERT_TRUE(input.TapObject("Canvas/Widgets/Tap Button"));
    EXPECT_EQ(gallery->Taps(), 0);

    ASSERT_TRUE(input.TapObject("Canvas/Demo Popup/Panel/Close Button"));
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_TRUE(popup->ActiveSelf());
    // The popup stays active while Close plays and is switched off at its end, which falls within
    // this 0.2 s.
    clock.Advance(0.2);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1); // back in its resting look for next time
    EXPECT_NEAR(panel->LocalScale().x, 1, 1e-5);

    ASSERT_TRUE(input.TapObject("Canvas/Widgets/Tap Button"));
    EXPECT_EQ(gallery->Taps(), 1);
    ASSERT_TRUE(input.TapObject("Canvas/FX Buttons/Popup Button"));
    EXPECT_TRUE(animator->IsInState("Open"));
    // The animation has started afresh instead of resuming: its normalized time is back near 0.
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f);
}

TEST_F(GalleryFx, SoundButtonPlaysTheDemoClipsInTurn) {
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(Playing().empty());
    ASSERT_TRUE(input.TapObject("Canvas/FX Buttons/Sound Button"));
    EXPECT_EQ(Playing(), std::vector<std::string>{"pop"});
    clock.Advance(0.3); // the pop is 0.22 s long
    EXPECT_TRUE(Playing().empty());
    ASSERT_TRUE(input.TapObject("Canvas/FX Buttons/Sound Button"));
    EXPECT_EQ(Playing(), std::vector<std::string>{"chime"});
    // There is no wait before this third tap, so the chime still sounds when the turn comes back
    // to the pop.
    ASSERT_TRUE(input.TapObject("Canvas/FX Buttons/Sound Button"));
    const auto both = Playing();
    // A multiset ignores the order of the voices but would still show a clip playing twice.
    EXPECT_EQ(std::multiset<std::string>(both.begin(), both.end()),
              (std::multiset<std::string>{"chime", "pop"}));
}

TEST_F(GalleryFx, StrikesBoltBetweenTwoCookiesAndBurstsWhereItLands) {
    ASSERT_TRUE(loaded);
    std::vector<Vector3> cookies;
    for (int i = 0; i < world().Find("Tray")->ChildCount(); ++i) {
        GameObject* c = world().Find("Tray")->GetChild(i);
        // Searching backwards from position 0 makes this a prefix test, which passes over children
        // of the tray with other names.
        if (c->name.rfind("Cookie", 0) == 0) cookies.push_back(c->Position());
    }
    ASSERT_EQ(cookies.size(), 12u);
    // Compares in the plane, so a bolt may lie at another depth than the cookies.
    auto onCookie = [&](Vector3 p) {
        return std::any_of(cookies.begin(), cookies.end(),
                           [&](Vector3 c) { return Vector2::Distance(c.xy(), p.xy()) < 1e-4f; });
    };
    // A failed ASSERT in here returns from the lambda, not from the test, and needs the lambda to
    // return void.
    auto strike = [&] {
        const auto bolts = ActiveRoots("Bolt");
        const auto bursts = ActiveRoots("Sparkle");
        ASSERT_EQ(bolts.size(), 1u);
        ASSERT_EQ(bursts.size(), 1u);
        const auto* line = bolts[0]->GetComponent<LineEffect>();
        ASSERT_NE(line, nullptr);
        // The line's points are local to the bolt and must be taken to world space before they can
        // be compared with cookie positions.
        const Vector3 from = bolts[0]->TransformPoint(Vector3(line->Points().front()));
        const Vector3 to = bolts[0]->TransformPoint(Vector3(line->Points().back()));
        EXPECT_TRUE(onCookie(from));
        EXPECT_TRUE(onCookie(to));
        // Rules out a bolt that starts and ends on the same cookie.
        EXPECT_GT(Vector2::Distance(from.xy(), to.xy()), 0.5f);
        EXPECT_NEAR(bursts[0]->Position().x, to.x, 1e-5);
        EXPECT_NEAR(bursts[0]->Position().y, to.y, 1e-5);
        EXPECT_TRUE(bursts[0]->GetComponent<ParticleBurst>()->IsPlaying());
    };
    strike();
    GameObject* firstBolt = ActiveRoots("Bolt")[0];
    clock.Advance(1.0); // both have played out and gone back to the pool
    EXPECT_TRUE(ActiveRoots("Bolt").empty());
    EXPECT_TRUE(ActiveRoots("Sparkle").empty());
    EXPECT_EQ(EffectPool::IdleCount("Effects/Gallery/Bolt"), 1);
    // The next strike falls due between 1.0 and 1.2 s after the first check.
    clock.Advance(0.2);
    strike();
    EXPECT_EQ(ActiveRoots("Bolt")[0], firstBolt); // reused, not made again
    EXPECT_EQ(EffectPool::IdleCount("Effects/Gallery/Bolt"), 0);
}

} // namespace
