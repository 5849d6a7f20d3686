#include "support/AppTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/gallery/EffectsShowcase.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/SceneManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace cw;

namespace {

class EffectsShowcaseTest : public test::AppTest {};

TEST_F(EffectsShowcaseTest, TheEffectsGalleryShowsEveryPageInTurnAndTidiesUp) {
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
    const Vector3 end = bolt->TransformPoint(Vector3(points.back().x, points.back().y, 0));
    EXPECT_NEAR(end.x, 3, 1e-4);
    EXPECT_NEAR(end.y, -1, 1e-4);
}

} // namespace
