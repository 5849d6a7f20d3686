/*
 * Plays the effect templates through the effect pool on a virtual clock and checks that they
 * start, end and draw as the board needs. A list of paths with time limits feeds the two broad
 * tests, one for the trip out of the pool and back, one for the sprite files. The remaining tests
 * cover what the list leaves out or cannot show: a marker that runs until it is despawned, a bolt
 * stretched between two points and a stripe turned after spawning. The fixture points resources at
 * the asset directory and empties the template cache around each test, so no test relies on
 * templates cached by another.
 */
#include "board/PrefabPath.hpp"
#include "support/AppTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/effects/EffectPart.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/effects/ParticleBurst.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/Templates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace cw;

namespace {

struct Effect {
    std::string path;
    // Limit for one play on the test's clock; a replay gets the full limit again.
    double endsWithin; // seconds
};

// Every effect taken from the pool, except the oven's marker. Those on the board end within a
// second (the board takes its stripe animations away after one); the popups' may fall for longer.
std::vector<Effect> SelfEndingEffects() {
    std::vector<Effect> effects;
    // Six colours with five templates each give 30 entries; the eight and the two below bring the
    // list to the 40 that the pool test asserts.
    for (int color = 1; color <= 6; ++color)
        for (std::string path :
             {PrefabPath::CookieExplosion(color), PrefabPath::Explosion(color), PrefabPath::Striped(color),
              PrefabPath::StripeAnim(color), PrefabPath::BigStripeAnim(color)})
            effects.push_back({path, 1.0});
    for (const char* path :
         {PrefabPath::RainbowEffect, PrefabPath::MovesRing, PrefabPath::MarshmallowExplosion,
          PrefabPath::ChocolateExplosion, PrefabPath::RowPropEffect, PrefabPath::ColumnPropEffect,
          PrefabPath::StarExplode, PrefabPath::ChainLightning})
        effects.push_back({path, 1.0});
    for (const char* path : {PrefabPath::PopupPartical, PrefabPath::TipsPartical})
        effects.push_back({path, 2.0});
    return effects;
}

class EffectTemplatesTest : public test::AppTest {
protected:
    EffectTemplatesTest() {
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
        Templates::ClearCache();
    }
    ~EffectTemplatesTest() override {
        // The app goes before the cache is cleared, so the templates outlast the objects running
        // in it.
        app.reset();
        Templates::ClearCache();
    }
};

TEST_F(EffectTemplatesTest, EveryEffectPlaysAndGoesBackToThePoolByItself) {
    LogCapture log;
    const std::vector<Effect> effects = SelfEndingEffects();
    ASSERT_EQ(effects.size(), 40u);
    for (const Effect& e : effects) {
        // Named copies: clang 14 cannot capture a structured binding.
        const auto path = e.path;
        const auto seconds = e.endsWithin;
        SCOPED_TRACE(path);
        GameObject* effect = EffectPool::Spawn(path, {1, 2, -12});
        ASSERT_NE(effect, nullptr);
        // These pointers are used again after the effect has gone back and been respawned, which
        // works because the pool deactivates the object and hands the same one out again.
        const auto parts = effect->GetComponentsInChildren<EffectPart>();
        ASSERT_FALSE(parts.empty());
        Frames(1);
        EXPECT_EQ(EffectPool::IdleCount(path), 0);
        EXPECT_TRUE(
            std::any_of(parts.begin(), parts.end(), [](const EffectPart* p) { return !p->IsFinished(); }));
        // The idle count going from 0 to 1 is the sign of return; nothing here calls Despawn, so
        // the effect must have ended by itself.
        EXPECT_TRUE(clock.RunUntil([&] { return EffectPool::IdleCount(path) == 1; }, seconds));
        EXPECT_FALSE(effect->ActiveInHierarchy());
        // Taken again, the same object comes back, playing from its start.
        EXPECT_EQ(EffectPool::Spawn(path, {0, 0, -12}), effect);
        Frames(1);
        EXPECT_TRUE(
            std::any_of(parts.begin(), parts.end(), [](const EffectPart* p) { return !p->IsFinished(); }));
        EXPECT_TRUE(clock.RunUntil([&] { return EffectPool::IdleCount(path) == 1; }, seconds));
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(EffectTemplatesTest, EverySpriteAnEffectDrawsExists) {
    std::vector<std::string> paths = {PrefabPath::BoosterActive};
    for (const Effect& e : SelfEndingEffects())
        paths.push_back(e.path);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Instantiated directly instead of spawned, so the object can be destroyed below without
        // involving the pool.
        GameObject* effect = Templates::Instantiate(path);
        ASSERT_NE(effect, nullptr);
        for (const ParticleBurst* burst : effect->GetComponentsInChildren<ParticleBurst>()) {
            ASSERT_FALSE(burst->sprite.empty());
            EXPECT_TRUE(Resources::Find(burst->sprite, {".svg", ".png"})) << burst->sprite;
        }
        world().DestroyImmediate(effect);
    }
}

TEST_F(EffectTemplatesTest, TheOvensMarkerPulsesUntilTheBoardRemovesIt) {
    const std::string path = PrefabPath::BoosterActive;
    GameObject* marker = EffectPool::Spawn(path, {0, 0, -12});
    ASSERT_NE(marker, nullptr);
    // Five seconds is well past the two-second limit of the longest self-ending effects.
    clock.Advance(5);
    EXPECT_TRUE(marker->ActiveInHierarchy());
    EXPECT_EQ(EffectPool::IdleCount(path), 0);
    EffectPool::Despawn(marker);
    EXPECT_EQ(EffectPool::IdleCount(path), 1);
}

// The board aims the bolt itself: the bolt is the root's LineEffect, and it fades by itself too.
TEST_F(EffectTemplatesTest, ChainLightningRunsBetweenTheTwoPiecesTheBoardGives) {
    GameObject* bolt = EffectPool::Spawn(PrefabPath::ChainLightning, {1, 1, -12});
    ASSERT_NE(bolt, nullptr);
    auto* line = bolt->GetComponent<LineEffect>();
    ASSERT_NE(line, nullptr);
    line->SetWorldPoints({1, 1, -12}, {4, -2, -12});
    ASSERT_GE(line->Points().size(), 2u);
    // The line keeps its points in the bolt's local space, so they are transformed back before
    // being compared with the world positions given above.
    const Vector3 start =
        bolt->TransformPoint(Vector3(line->Points().front().x, line->Points().front().y, 0));
    const Vector3 end = bolt->TransformPoint(Vector3(line->Points().back().x, line->Points().back().y, 0));
    EXPECT_NEAR(start.x, 1, 1e-4);
    EXPECT_NEAR(start.y, 1, 1e-4);
    EXPECT_NEAR(end.x, 4, 1e-4);
    EXPECT_NEAR(end.y, -2, 1e-4);
}

// A row breaker's animation is the column one turned by 90 degrees: its sweep then runs along the row.
TEST_F(EffectTemplatesTest, TurnedStripeAnimationsSweepAlongTheTurn) {
    GameObject* stripe = EffectPool::Spawn(PrefabPath::StripeAnim(3), {0, 0, -12});
    ASSERT_NE(stripe, nullptr);
    stripe->SetRotation(90);
    Frames(10);
    int moving = 0;
    for (ParticleBurst* burst : stripe->GetComponentsInChildren<ParticleBurst>())
        for (const auto& p : burst->Particles()) {
            // A particle at (1.5, 0.2) passes and counts as moving, one at (0.5, 0.2) passes
            // without counting, and one at (0, 1.5), as in an unturned column sweep, fails.
            const Vector3 at = burst->StateOf(p).position;
            EXPECT_NEAR(at.y, 0, 0.6);
            moving += std::abs(at.x) > 1 ? 1 : 0;
        }
    // Without this the test would also pass with no particles at all, or with particles that stay
    // near the centre.
    EXPECT_GT(moving, 0);
}

} // namespace
