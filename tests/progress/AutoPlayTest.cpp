#include "GameFixture.hpp"

#include "play/AutoPlay.hpp"
#include "progress/MapScene.hpp"

#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace cw;
using namespace cw::test;

namespace {

struct Ending {
    int maxLevel;
    int lastLevel;
    int openedAfter;
    std::string why;
};

class AutoPlayRun : public GameFixture, public ::testing::WithParamInterface<Ending> {};

// From the map it opens level 1, plays it to a win through the touch path, continues, and stops on
// the map: past the last level asked for, or when the map has no level left to play.
TEST_P(AutoPlayRun, PlaysTheOpenedLevelThenStops) {
    const Ending& run = GetParam();
    StartGame(run.maxLevel, true);
    Configure::instance()->scoreItem = 20;
    Configure::instance()->finishedScoreItem = 30;
    OpenMap();
    AutoPlay* autoplay = GameObject::Create("AutoPlay")->AddComponent<AutoPlay>();
    autoplay->lastLevel = run.lastLevel;
    ASSERT_TRUE(clock.RunUntil([&] { return autoplay->stopped; }, 300))
        << "opened level " << GameData::Ins()->GetOpendedLevel();
    EXPECT_EQ(GameData::Ins()->GetOpendedLevel(), run.openedAfter);
    EXPECT_GT(GameData::Ins()->GetLevelScore(1), 0);
    EXPECT_TRUE(log.Contains("[AutoPlay] stopped: " + run.why));
    EXPECT_NE(MapScene::Ins(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stops, AutoPlayRun,
                         ::testing::Values(Ending{30, 1, 2, "the last level asked for is passed"},
                                           Ending{1, 0, 1, "every level on the map is passed"}));

} // namespace
