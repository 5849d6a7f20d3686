#include "GameFixture.hpp"

#include "play/AutoPlay.hpp"
#include "progress/MapScene.hpp"

#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class AutoPlayRun : public GameFixture {};

// From the map it opens the level, plays it to a win through the touch path, continues, and stops
// on the map once the level it was allowed is passed.
TEST_F(AutoPlayRun, PlaysTheOpenedLevelAndStopsAfterTheLastOneAskedFor) {
    StartGame(30, true);
    Configure::instance()->scoreItem = 20;
    Configure::instance()->finishedScoreItem = 30;
    OpenMap();
    AutoPlay* autoplay = GameObject::Create("AutoPlay")->AddComponent<AutoPlay>();
    autoplay->lastLevel = 1;
    ASSERT_TRUE(clock.RunUntil([&] { return autoplay->stopped; }, 300))
        << "opened level " << GameData::Ins()->GetOpendedLevel();
    EXPECT_EQ(GameData::Ins()->GetOpendedLevel(), 2);
    EXPECT_TRUE(log.Contains("[AutoPlay] stopped: the last level asked for is passed"));
    EXPECT_NE(MapScene::Ins(), nullptr);
}

} // namespace
