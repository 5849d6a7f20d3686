/*
 * Opens boards straight from level JSON and checks what an attempt starts with: best results,
 * moves, target counts and a grid at rest. SetUp gives each test a fresh folder for both stores,
 * and a record must be saved before Build, when the board looks it up. TearDown clears the world
 * before the folder goes.
 */
#include "BoardFixture.hpp"

#include "engine/core/UserData.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "progress/GameData.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace cw;
using namespace cw::test;
namespace fs = std::filesystem;

namespace {

// A board opened straight from its level, with a player record in a store of its own.
class BoardStart : public BoardTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cw-board-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so dir is taken only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        KeyValueStore::SetDefaultFolder(dir);
        UserData::SetFolder(dir);
    }
    void TearDown() override {
        world().DestroyAll();
        KeyValueStore::SetDefaultFolder({});
        UserData::SetFolder({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
};

TEST_F(BoardStart, TheBoardPreparesTheAttemptAndWaitsForASwap) {
    GameObject::Create("GameData")->AddComponent<GameData>()->SaveLevelStatistics(7, 1234, 2);
    nlohmann::json level = LevelJson(9, 9);
    level["properties"]["moves"] = "23";
    // The middle number is the amount: 10 here becomes target1Left.
    level["properties"]["target_1"] = "2,10,5";
    level["properties"]["target_2"] = "2,12,1";
    Build(level);
    EXPECT_EQ(board->oldScore, 1234);
    EXPECT_EQ(board->oldStar, 2);
    EXPECT_EQ(board->moveLeft, 23);
    EXPECT_EQ(board->target1Left, 10);
    EXPECT_EQ(board->target2Left, 12);
    EXPECT_EQ(board->target3Left, 0);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board->nodes.size(), 81u);
    // No line of three may stand before the first swap.
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(BoardStart, WithoutPlayerDataTheBestResultsAreNone) {
    Build(LevelJson(4, 4));
    EXPECT_EQ(board->oldScore, 0);
    EXPECT_EQ(board->oldStar, 0);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

} // namespace
