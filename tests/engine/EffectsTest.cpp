/*
 * Tests particle bursts, line bolts and the pool that lends them out, against positions, colours
 * and counts worked out by hand. A frame is 0.02 s, so frame counts in the case tables translate
 * directly into ages. Most tests set an effect's fields first, call Play, step some frames and
 * then read the state back, since what Play draws depends on the fields it finds. The drawing
 * tests also open a headless presentation and compare recorded draws with the camera's own
 * projection. The pool tests use prefabs from the fixture assets, which the test class selects for
 * its lifetime.
 */
#include "support/AppTest.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/core/Random.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/effects/ParticleBurst.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/Templates.hpp"

#include <cmath>
#include <vector>

using namespace cw;

namespace {

// Points resource loading at the fixture assets for one test and back at the normal ones
// afterwards.
class EffectsTest : public test::AppTest {
protected:
    EffectsTest() {
        Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
        // Templates cached under the other root must not serve this test, so the cache is emptied
        // whenever the root changes.
        Templates::ClearCache();
    }
    ~EffectsTest() override {
        // The app belongs to the base class and would otherwise outlive this destructor. Resetting
        // it here ends it while the fixture root and its templates are still in place.
        app.reset();
        Templates::ClearCache();
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    }

    // The burst does not start by itself, so a test can set its fields and then decide the moment
    // of Play. The object belongs to the world; tests that loop over cases destroy it before the
    // next one.
    ParticleBurst* MakeBurst(Vector3 at = {}, float scale = 1) {
        GameObject* o = GameObject::Create("Burst");
        o->SetLocalPosition(at);
        o->SetLocalScale({scale, scale, 1});
        auto* b = o->AddComponent<ParticleBurst>();
        b->playOnEnable = false;
        return b;
    }
};

// The expected points follow from start + scale x (velocity x t - gravity x t² / 2). With speed 2
// and gravity 10, 25 frames are 0.5 s, giving 1 unit sideways and 10 x 0.25 / 2 = 1.25 down. In
// the last row 1 s at speed 1 and 45 degrees gives 0.70711 on each axis, doubled by the object's
// scale to 1.41421.
TEST_F(EffectsTest, ParticlesMoveBySpeedDirectionAndGravityInTheObjectsSpace) {
    struct Case {
        float angle, speed, gravity, scale;
        int frames;
        Vector2 expected; // world
    } cases[] = {
        {0, 2, 0, 1, 25, {1 + 1.0f, 2}},
        {90, 2, 0, 1, 25, {1, 2 + 1.0f}},
        {0, 2, 10, 1, 25, {1 + 1.0f, 2 - 1.25f}},
        {180, 4, 0, 1, 10, {1 - 0.8f, 2}},
        {45, 1, 0, 2, 50, {1 + 1.41421f, 2 + 1.41421f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "angle " << c.angle << " gravity " << c.gravity << " scale " << c.scale);
        ParticleBurst* b = MakeBurst({1, 2, 0}, c.scale);
        b->count = 3;
        b->angle = c.angle;
        // No spread and ranges of zero width take the chance out, so all three particles must land
        // on the same point. A life of 5 s outlasts the longest case, which runs for 1 s.
        b->spread = 0;
        b->speed = {c.speed, c.speed};
        b->gravity = c.gravity;
        b->lifetime = {5, 5};
        b->Play();
        Frames(c.frames);
        ASSERT_EQ(b->Particles().size(), 3u);
        for (const auto& p : b->Particles()) {
            const Vector3 at = b->StateOf(p).position;
            EXPECT_NEAR(at.x, c.expected.x, 1e-4);
            EXPECT_NEAR(at.y, c.expected.y, 1e-4);
        }
        world().DestroyImmediate(b->gameObject());
    }
}

// Spread is the full width of the cone, not the half: 60 degrees around 90 allows 60 to 120.
TEST_F(EffectsTest, DrawnValuesStayInsideTheirRanges) {
    ParticleBurst* b = MakeBurst();
    b->count = 300;
    b->angle = 90;
    b->spread = 60;
    b->speed = {2, 3};
    b->lifetime = {0.5f, 1};
    b->radius = 0.5f;
    b->startRotation = {10, 20};
    b->rotationSpeed = {-30, 30};
    b->Play();
    // All the particles exist as soon as Play returns. No frame runs in this test, so the values
    // are those drawn at birth.
    ASSERT_EQ(b->Particles().size(), 300u);
    // Both start at the opposite end of atan2's range, so the first particle replaces them. The
    // cone is far from the jump at 180 degrees, which lets plain minimum and maximum work.
    float minAngle = 180, maxAngle = -180;
    for (const auto& p : b->Particles()) {
        const float direction = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
        minAngle = std::min(minAngle, direction);
        maxAngle = std::max(maxAngle, direction);
        EXPECT_GE(p.velocity.Magnitude(), 2 - 1e-4);
        EXPECT_LE(p.velocity.Magnitude(), 3 + 1e-4);
        EXPECT_LE(p.origin.Magnitude(), 0.5f + 1e-5);
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        EXPECT_GE(p.rotation, 10);
        EXPECT_LE(p.rotation, 20);
        EXPECT_LE(std::abs(p.spin), 30);
    }
    // The cone is used, not just its middle.
    EXPECT_GE(minAngle, 60 - 1e-3);
    // Five degrees are a twelfth of the cone, so an even spread would put about 25 of the 300
    // particles in each outer strip.
    EXPECT_LE(minAngle, 65);
    EXPECT_LE(maxAngle, 120 + 1e-3);
    EXPECT_GE(maxAngle, 115);
}

// Particle k is due at 0.04 x k, the first at once, so the count is the number of whole steps
// passed plus one, up to 10. Nine frames are 0.18 s, or 4.5 steps, which gives 5; ten frames reach
// 0.20 s exactly, and the particle due at that instant is included.
TEST_F(EffectsTest, EmissionOverADurationSpacesParticlesEvenly) {
    struct Case {
        int frames;
        int emitted;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {9, 5}, {10, 6}, {17, 9}, {18, 10}, {40, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        ParticleBurst* b = MakeBurst();
        b->count = 10;
        b->duration = 0.4f; // one every 0.04 s
        // Nobody dies within the longest case of 0.8 s, so the live particles and the emitted ones
        // must agree in number.
        b->lifetime = {10, 10};
        b->Play();
        Frames(c.frames);
        EXPECT_EQ(b->Emitted(), c.emitted);
        ASSERT_EQ(static_cast<int>(b->Particles().size()), c.emitted);
        // The birth time is the moment the particle was due, not the frame that made it: after 9
        // frames, at 0.18 s, the newest one was born at 0.16 s.
        EXPECT_NEAR(b->Particles().back().born, 0.04f * (c.emitted - 1), 1e-5);
        world().DestroyImmediate(b->gameObject());
    }
}

// Values run linearly from start to end over a life of 0.4 s. Fifteen frames are 0.3 s, three
// quarters of it, so green and alpha are down to 0.25 and the scale is 1 - 0.75 x 0.8 = 0.4.
TEST_F(EffectsTest, ColourAndScaleChangeOverEachLife) {
    ParticleBurst* b = MakeBurst();
    b->count = 4;
    b->lifetime = {0.4f, 0.4f};
    b->startColor = {1, 1, 1, 1};
    b->endColor = {1, 0, 0, 0};
    b->startScale = 1;
    b->endScale = 0.2f;
    b->Play();
    struct Case {
        int frames;
        float green, alpha, scale;
    } cases[] = {{0, 1, 1, 1}, {10, 0.5f, 0.5f, 0.6f}, {15, 0.25f, 0.25f, 0.4f}};
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        // The table holds totals since Play, and the same burst is used throughout, so only the
        // difference is stepped: 0, 10, then 5 frames.
        Frames(c.frames - stepped);
        stepped = c.frames;
        ASSERT_FALSE(b->Particles().empty());
        const auto s = b->StateOf(b->Particles()[0]);
        EXPECT_NEAR(s.color.r, 1, 1e-5);
        EXPECT_NEAR(s.color.g, c.green, 1e-5);
        EXPECT_NEAR(s.color.a, c.alpha, 1e-5);
        EXPECT_NEAR(s.scale, c.scale, 1e-5);
    }
}

TEST_F(EffectsTest, BurstEndsAfterItsLongestLifeAndRunsItsStopAction) {
    // The last two rows differ only in loop: a looping burst starts over instead of running its
    // stop action, so even Destroy leaves it alone.
    struct Case {
        EffectStopAction action;
        bool loop;
        bool active, exists, playing;
    } cases[] = {
        {EffectStopAction::None, false, true, true, false},
        {EffectStopAction::Disable, false, false, true, false},
        {EffectStopAction::Destroy, false, false, false, false},
        {EffectStopAction::Destroy, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action) << " loop " << c.loop);
        ParticleBurst* b = MakeBurst();
        b->count = 8;
        b->lifetime = {0.1f, 0.3f};
        b->stopAction = c.action;
        b->loop = c.loop;
        // The Destroy case removes the object and its burst, which would leave a raw pointer
        // dangling. The handle turns false instead and can still be asked.
        Handle<GameObject> object(b->gameObject());
        b->Play();
        float longest = 0;
        for (const auto& p : b->Particles())
            longest = std::max(longest, p.lifetime);
        // The first frame by which the longest life has passed. For 0.25 s the quotient is 12.5,
        // so the burst still plays at frame 12 and ends at frame 13. The small term moves a
        // quotient at or just below a whole number on to the next frame.
        const int last = static_cast<int>(std::ceil(longest / 0.02f + 1e-4));
        Frames(last - 1);
        ASSERT_TRUE(b->IsPlaying());
        ASSERT_FALSE(b->Particles().empty());
        for (const auto& p : b->Particles())
            EXPECT_GT(p.lifetime, 0.02f * (last - 1)); // the others are gone
        Frames(1);
        EXPECT_EQ(static_cast<bool>(object), c.exists);
        // Past this point b is used again, and it went with its object in the Destroy case.
        if (!object) continue;
        EXPECT_EQ(object->ActiveSelf(), c.active);
        EXPECT_EQ(b->IsPlaying(), c.playing);
        // A looping burst has its full set of 8 again in the very frame the old one ended, with no
        // empty frame between.
        EXPECT_EQ(b->Particles().size(), c.loop ? 8u : 0u);
        world().DestroyImmediate(object.Get());
    }
}

TEST_F(EffectsTest, SameSeedSameBurst) {
    auto positions = [&](uint32_t seed) {
        // Seeding comes right before the burst is made and played, so every run draws from the
        // same point of the random sequence.
        Random::Seed(seed);
        ParticleBurst* b = MakeBurst({0.5f, -1, 0});
        b->count = 16;
        b->duration = 0.1f;
        b->speed = {1, 4};
        b->gravity = 3;
        b->lifetime = {1, 2};
        b->radius = 0.2f;
        b->Play();
        // At 0.14 s the emission of 0.1 s is over and the shortest life of 1 s is not, so all 16
        // particles are there to compare.
        Frames(7);
        std::vector<Vector3> out;
        for (const auto& p : b->Particles())
            out.push_back(b->StateOf(p).position);
        world().DestroyImmediate(b->gameObject());
        return out;
    };
    const auto first = positions(99);
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(positions(99), first);
    EXPECT_NE(positions(100), first);
}

TEST_F(EffectsTest, BurstDrawsEachLiveParticleWhereItIs) {
    std::string error;
    auto presentation = Presentation::Open(*app, PresentationOptions::Headless(1080, 1920), &error);
    ASSERT_NE(presentation, nullptr) << error;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    // This is half the visible height, so 1920 pixels cover 19.2 units: 100 pixels a unit, and a
    // particle of size 0.5 is 50 pixels wide.
    camera->orthographicSize = 9.6f;

    ParticleBurst* b = MakeBurst({1, 1, 0});
    b->count = 6;
    b->size = 0.5f;
    b->speed = {1, 2};
    b->lifetime = {0.5f, 1};
    b->startColor = {1, 1, 1, 1};
    b->endColor = {0.5f, 0.5f, 1, 0};
    b->Play();
    std::vector<DrawRecord> records;
    presentation->Device().SetRecorder(&records);
    Frames(10);
    // Drops the first ten frames' draws and keeps the vector attached, so the records hold the
    // eleventh frame alone.
    records.clear();
    Frames(1);
    presentation->Device().SetRecorder(nullptr);

    // One draw for each live particle, in the order of Particles(), which is what lets the loop
    // pair them by index. At 0.22 s nobody has reached the shortest life of 0.5 s.
    ASSERT_EQ(records.size(), b->Particles().size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto s = b->StateOf(b->Particles()[i]);
        const Vector3 c = camera->WorldToScreenPoint(s.position);
        EXPECT_NEAR(records[i].dst.Center().x, c.x, 1e-2);
        EXPECT_NEAR(records[i].dst.Center().y, c.y, 1e-2);
        EXPECT_NEAR(records[i].dst.width, 0.5f * camera->PixelsPerUnit(), 1e-2);
        EXPECT_NEAR(records[i].color.a, s.color.a, 1e-5);
        // Alpha runs from 1 to 0 over a life, so at this age it has to be between 0.56 and 0.78.
        EXPECT_LT(records[i].color.a, 1);
    }
    // Stop removes the particles at once rather than letting them live out, so the next frame
    // draws nothing.
    b->Stop();
    records.clear();
    presentation->Device().SetRecorder(&records);
    Frames(1);
    presentation->Device().SetRecorder(nullptr);
    EXPECT_TRUE(records.empty());
}

TEST_F(EffectsTest, BoltFadesAndEndsAfterItsLifetime) {
    struct Case {
        float lifetime;
        int frames;
        bool playing;
        float fade;
    } cases[] = {{0.2f, 5, true, 1},
                 {0.2f, 7, true, 0.6f},
                 {0.2f, 9, true, 0.2f},
                 {0.2f, 10, false, 0},
                 {0, 500, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lifetime " << c.lifetime << " after " << c.frames << " frames");
        GameObject* o = GameObject::Create("Bolt");
        auto* bolt = o->AddComponent<LineEffect>();
        bolt->lifetime = c.lifetime;
        bolt->fadeOut = 0.1f;
        bolt->stopAction = EffectStopAction::Disable;
        bolt->Play();
        Frames(c.frames);
        EXPECT_EQ(!bolt->IsFinished(), c.playing);
        EXPECT_NEAR(bolt->Fade(), c.fade, 1e-4);
        EXPECT_EQ(o->ActiveSelf(), c.playing);
        world().DestroyImmediate(o);
    }
}

TEST_F(EffectsTest, BoltJagsBetweenFixedEndsAndRedrawsItsShape) {
    GameObject* o = GameObject::Create("Bolt");
    o->SetLocalPosition({1, 1, 0});
    auto* bolt = o->AddComponent<LineEffect>();
    bolt->playOnEnable = false;
    bolt->segments = 8;
    bolt->jitter = 0.3f;
    bolt->rejitter = 0.05f;
    bolt->lifetime = 0;
    bolt->Play();
    bolt->SetWorldPoints({1, 1, 0}, {1, 5, 0}); // straight up, 4 units, in world space
    // Eight segments make nine points, given relative to the object at (1, 1), so the ends read
    // (0, 0) and (0, 4). The sideways limit follows a sine: 0.3 at the middle but only about 0.115
    // at the first inner point, where t = 1/8, and nothing at the fixed ends.
    auto check = [&] {
        const auto& pts = bolt->Points();
        ASSERT_EQ(pts.size(), 9u);
        EXPECT_EQ(pts.front(), Vector2(0, 0));
        EXPECT_EQ(pts.back(), Vector2(0, 4));
        float swing = 0;
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            const float t = static_cast<float>(i) / 8;
            EXPECT_NEAR(pts[i].y, 4 * t, 1e-5); // off the line only sideways
            EXPECT_LE(std::abs(pts[i].x), 0.3f * std::sin(t * kPi) + 1e-5);
            swing += std::abs(pts[i].x);
        }
        // A straight line would meet all the limits above, so the sum of the swings shows that
        // there is some jag.
        EXPECT_GT(swing, 0.1f);
    };
    check();
    // A copy, not a reference, so the old shape is still there to compare once the bolt redraws
    // itself.
    const auto first = bolt->Points();
    Frames(2); // 0.04 s: same shape
    EXPECT_EQ(bolt->Points(), first);
    Frames(1); // 0.06 s: redrawn
    EXPECT_NE(bolt->Points(), first);
    check();

    // With no interval the shape drawn by Play stays for good.
    bolt->rejitter = 0;
    bolt->Play();
    const auto fixed = bolt->Points();
    Frames(20);
    EXPECT_EQ(bolt->Points(), fixed);
}

TEST_F(EffectsTest, BoltDrawsGlowThenCoreAlongItsPoints) {
    std::string error;
    auto presentation = Presentation::Open(*app, PresentationOptions::Headless(1080, 1920), &error);
    ASSERT_NE(presentation, nullptr) << error;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    auto* bolt = GameObject::Create("Bolt")->AddComponent<LineEffect>();
    bolt->from = {-2, 0, 0};
    bolt->to = {2, 0, 0};
    bolt->jitter = 0;
    bolt->width = 0.1f;
    bolt->glowWidth = 0.4f;
    bolt->lifetime = 0;
    bolt->Play();
    std::vector<DrawRecord> records;
    presentation->Device().SetRecorder(&records);
    Frames(1);
    presentation->Device().SetRecorder(nullptr);
    // Without jitter each pass is one straight quad from end to end, so there are two draws in
    // all: the wide glow first, then the core on top of it.
    ASSERT_EQ(records.size(), 2u);
    const float ppu = camera->PixelsPerUnit();
    const Vector3 left = camera->WorldToScreenPoint({-2, 0, 0});
    for (size_t i = 0; i < 2; ++i) {
        const float wide = (i == 0 ? 0.4f : 0.1f) * ppu;
        EXPECT_NEAR(records[i].dst.x, left.x, 1e-2);
        EXPECT_NEAR(records[i].dst.width, 4 * ppu, 1e-2);
        EXPECT_NEAR(records[i].dst.height, wide, 1e-2);
        EXPECT_NEAR(records[i].dst.Center().y, left.y, 1e-2);
    }
    // The glow's alpha arrives rounded to a step of 1/255; an alpha of 0.5, for instance, would be
    // recorded as 128/255.
    EXPECT_FLOAT_EQ(records[0].color.a, std::round(bolt->glowColor.a * 255) / 255);
    EXPECT_FLOAT_EQ(records[1].color.a, 1);
}

TEST_F(EffectsTest, PooledEffectsComeBackWhenDoneAndAreReused) {
    GameObject* board = GameObject::Create("Board");
    board->SetLocalPosition({10, 0, 0});
    GameObject* a = EffectPool::Spawn("Effects/Burst", {3, 4, -12}, board);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Parent(), board);
    // The position given to Spawn is in world space even with a parent: the board's offset of 10
    // is not added.
    EXPECT_EQ(a->Position(), Vector3(3, 4, -12));
    EXPECT_TRUE(a->ActiveInHierarchy());
    auto* burst = a->GetComponent<ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Particles().size(), 12u);

    GameObject* b = EffectPool::Spawn("Effects/Burst", {0, 0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Parent(), nullptr);

    Frames(30); // the longest life is 0.6 s
    EXPECT_TRUE(burst->IsFinished());
    // Nobody called Despawn; both instances went back by themselves once their bursts had ended.
    EXPECT_EQ(EffectPool::IdleCount("Effects/Burst"), 2);
    EXPECT_FALSE(a->ActiveInHierarchy());
    // A returned instance also leaves the parent it was spawned under, so it no longer depends on
    // the board.
    EXPECT_NE(a->Parent(), board);

    GameObject* again = EffectPool::Spawn("Effects/Burst", {1, 1, 0});
    // Which of the idle instances comes back is left open, so callers must not count on an order.
    EXPECT_TRUE(again == a || again == b);
    EXPECT_EQ(EffectPool::IdleCount("Effects/Burst"), 1);
    auto* fresh = again->GetComponent<ParticleBurst>();
    EXPECT_TRUE(fresh->IsPlaying());
    EXPECT_EQ(fresh->Particles().size(), 12u);
    // Reuse has to restart the effect from zero, with nothing carried over from its first run.
    EXPECT_EQ(fresh->Elapsed(), 0);
    EXPECT_EQ(again->Position(), Vector3(1, 1, 0));
}

TEST_F(EffectsTest, PoolWaitsForEveryPartAndForgetsDestroyedInstances) {
    GameObject* combo = EffectPool::Spawn("Effects/Combo", {});
    ASSERT_NE(combo, nullptr);
    Frames(12); // the burst is done, the bolt is not
    EXPECT_TRUE(combo->GetComponent<ParticleBurst>()->IsFinished());
    EXPECT_TRUE(combo->ActiveInHierarchy());
    // One finished effect is not enough: the instance stays out until its bolt has ended too,
    // which has happened by 0.5 s.
    EXPECT_EQ(EffectPool::IdleCount("Effects/Combo"), 0);
    Frames(13);
    EXPECT_EQ(EffectPool::IdleCount("Effects/Combo"), 1);

    // Given back early, then destroyed while idle: the next spawn makes a new one.
    GameObject* bolt = EffectPool::Spawn("Effects/Bolt", {});
    ASSERT_NE(bolt, nullptr);
    EffectPool::Despawn(bolt);
    // Giving the same instance back twice counts once. Listed twice, it could be handed to two
    // callers at a time.
    EffectPool::Despawn(bolt);
    EXPECT_EQ(EffectPool::IdleCount("Effects/Bolt"), 1);
    Handle<GameObject> old(bolt);
    world().DestroyImmediate(bolt);
    EXPECT_EQ(EffectPool::IdleCount("Effects/Bolt"), 0);
    GameObject* made = EffectPool::Spawn("Effects/Bolt", {});
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(old);
    EXPECT_TRUE(made->ActiveInHierarchy());

    // An object that is not from the pool is simply destroyed.
    Handle<GameObject> stray(GameObject::Create("Stray"));
    EffectPool::Despawn(stray.Get());
    Frames(1);
    EXPECT_FALSE(stray);
    // Spawn can return null, so callers have to check the result before using it.
    EXPECT_EQ(EffectPool::Spawn("Effects/None", {}), nullptr);
}

} // namespace
