#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/core/Random.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class ItemColorTest : public AppTest {};

TEST_F(ItemColorTest, RecolouringNeverPicksAColourOutOfPlay) {
    // Blue and green in play; the middle piece sits between the two, so no colour is a candidate and
    // a draw of the excepted colour must move on to the other one in play.
    nlohmann::json level = LevelJson(3, 1);
    level["properties"]["cookies"] = "1,1,0,0,0,0";
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    Frames(1);
    LayerData(level, "item_layer") = {kBlue, kGreen, kGreen};
    ASSERT_TRUE(loader->LoadLevelText(level.dump(), "fixture"));
    Board* board = GameObject::Create("Board")->AddComponent<Board>();
    Frames(1);
    const std::vector<int> inPlay = loader->usingColors;
    ASSERT_EQ(inPlay.size(), 2u);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        Item* middle = board->GetNode(0, 1)->item.Get();
        const int except = middle->color;
        Item* fresh = middle->GenerateColor(except);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh->color, except) << "seed " << seed;
        EXPECT_NE(std::find(inPlay.begin(), inPlay.end(), fresh->color), inPlay.end()) << "seed " << seed;
    }
}

} // namespace
