/*
 * Tests the effects gallery at three levels: which page shows when, where a bolt's points end in
 * the world, and which pixels a burst changes. The first and last tests load the EffectsGallery
 * scene, while the middle one builds a showcase by hand so that its spot and target are known.
 * Time moves only when a test steps frames or advances the clock, so the results depend on the
 * order of settings, steps and readings.
 */
#include "support/AppTest.hpp"

#include "engine/app/Presentation.hpp"

#include "engine/core/Log.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/gallery/EffectsShowcase.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/SceneManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace cw;

namespace {

class EffectsShowcaseTest : public test::AppTest {};

TEST_F(EffectsShowcaseTest, TheEffectsGalleryShowsEveryPageInTurnAndTidiesUp) {
    // Capturing starts before the scene loads, so the level check at the end covers loading
    // messages as well as those logged by the pages.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("EffectsGallery"));
    GameObject* host = world().Find("Showcase");
    ASSERT_NE(host, nullptr);
    auto* showcase = host->GetComponent<EffectsShowcase>();
    ASSERT_NE(showcase, nullptr);
    ASSERT_EQ(showcase->spots.size(), showcase->paths.size());
    const int pages = showcase->PageCount();
    ASSERT_EQ(pages, 4);
    Frames(1);
    EXPECT_EQ(showcase->Page(), -1);           // waits for the board to be drawn first
    clock.Advance(showcase->startDelay + 0.1); // in the middle of each page
    // Counted a little way into page 0. The loop advances four whole intervals, which brings the
    // clock to the same point of the same page, so the two counts can be compared.
    const size_t shownFirstTime = world().Roots().size();
    std::set<int> seen;
    for (int k = 0; k < pages; ++k) {
        seen.insert(showcase->Page());
        clock.Advance(showcase->interval);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(showcase->Page(), 0); // round again
    // What each page showed went back to the pool, looping markers included: nothing piles up.
    EXPECT_EQ(world().Roots().size(), shownFirstTime);
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.message;
}

TEST_F(EffectsShowcaseTest, BoltsRunFromTheirSpotToTheirTarget) {
    GameObject* from = GameObject::Create("From");
    from->SetPosition({-1, 2, 0});
    GameObject* to = GameObject::Create("To");
    to->SetPosition({3, -1, 0});
    auto* showcase = GameObject::Create("Showcase")->AddComponent<EffectsShowcase>();
    // Set before the first frame, so that a single step is enough to bring up page 0.
    showcase->startDelay = 0;
    showcase->paths = {"Prefabs/ChainLightning"};
    showcase->spots = {Handle<GameObject>(from)};
    showcase->targets = {Handle<GameObject>(to)};
    Frames(1);
    ASSERT_EQ(showcase->Page(), 0);
    GameObject* bolt = nullptr;
    for (const auto& root : world().Roots())
        if (root->name == "ChainLightning") bolt = root.get();
    ASSERT_NE(bolt, nullptr);
    const auto& points = bolt->GetComponent<LineEffect>()->Points();
    ASSERT_GE(points.size(), 2u);
    // Points are in the bolt's own space, so the last one is turned into world space before it is
    // compared with the target.
    const Vector3 end = bolt->TransformPoint(Vector3(points.back().x, points.back().y, 0));
    EXPECT_NEAR(end.x, 3, 1e-4);
    EXPECT_NEAR(end.y, -1, 1e-4);
}

// Drawn at 540 x 960 (fifty pixels a world unit), each cookie's burst shows its own colour over the tiles
// it covers, where the tiles alone have none of it.
TEST_F(EffectsShowcaseTest, CookieBurstsShowTheirColourOnTheTiles) {
    std::string error;
    auto presentation = Presentation::Open(*app, PresentationOptions::Offscreen(540, 960), &error);
    ASSERT_NE(presentation, nullptr) << error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("EffectsGallery"));
    // Falls back to an empty Screenshot when there is none to return; the checks on pixels below
    // stop the test before hued reads from it.
    auto capture = [&] {
        presentation->CaptureNextFrame();
        Frames(1);
        return presentation->LastScreenshot().value_or(Screenshot{});
    };
    struct Case {
        const char* colour;
        int column;
        int r, g, b; // the cookie's own hue
    } cases[] = {{"blue", 1, 0x3A, 0x86, 0xEC},   {"green", 2, 0x5E, 0xD9, 0x9C},
                 {"orange", 3, 0xF0, 0x8A, 0x2C}, {"purple", 4, 0x72, 0x36, 0xC0},
                 {"red", 5, 0xDB, 0x2B, 0x43},    {"yellow", 6, 0xFF, 0xD8, 0x3A}};
    auto hued = [](const Screenshot& shot, const Case& c) {
        // Column 4 lies on the centre line and a column is 0.96 x 50 = 48 pixels wide, so blue in
        // column 1 is looked for around x = 270 - 144 = 126. The row is 2.88 x 50 = 144 pixels
        // above the middle, at y = 336.
        const int cx = 270 + static_cast<int>((c.column - 4) * 0.96f * 50),
                  cy = 480 - static_cast<int>(2.88f * 50);
        int n = 0;
        for (int y = cy - 36; y <= cy + 36; ++y)
            for (int x = cx - 36; x <= cx + 36; ++x) {
                const uint32_t p = shot.At(x, y);
                const int dr = static_cast<int>((p >> 16) & 0xff) - c.r,
                          dg = static_cast<int>((p >> 8) & 0xff) - c.g, db = static_cast<int>(p & 0xff) - c.b;
                // A pixel counts when its colour is less than 60 away from the cookie's in RGB
                // space, which leaves room for blending with the tile beneath.
                n += dr * dr + dg * dg + db * db < 60 * 60 ? 1 : 0;
            }
        return n;
    };
    Frames(20);
    const Screenshot before = capture(); // 0.42 s: the showcase has not begun
    // The first capture stepped a frame too, so the second ends at 20 + 1 + 6 + 1 = 28 frames of
    // 0.02 s, or 0.56 s.
    Frames(6);
    const Screenshot during = capture(); // 0.06 s into the first page
    ASSERT_FALSE(before.pixels.empty());
    ASSERT_FALSE(during.pixels.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_LT(hued(before, c), 5);
        EXPECT_GT(hued(during, c), 150);
    }
    world().DestroyAll();
}

} // namespace
