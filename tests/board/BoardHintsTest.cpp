#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "progress/Configure.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;
using nlohmann::json;

namespace {

// Boards drawn as text, a row per string: B G O P R Y plain cookies of that colour, W a rainbow,
// c a red column breaker, x a red row breaker. Every colour is in play.
json DrawnLevel(const std::vector<std::string>& rows, const std::map<int, std::string>& fences = {}) {
    const int columns = static_cast<int>(rows[0].size());
    json level = LevelJson(columns, static_cast<int>(rows.size()));
    json& tiles = level["tilesets"][0]["tiles"];
    const std::map<char, std::string> names = {{'B', "blue"},   {'G', "green"},  {'O', "orange"},
                                               {'P', "purple"}, {'R', "red"},    {'Y', "yellow"},
                                               {'W', "rainbow"}, {'c', "red_column_breaker"},
                                               {'x', "red_row_breaker"}, {'<', "fence_left"}};
    std::map<char, int> gid;
    int next = static_cast<int>(tiles.size());
    for (const auto& [letter, name] : names) {
        tiles[std::to_string(next)] = {{"image", "tiles/" + name + ".png"}};
        gid[letter] = ++next;
    }
    json& items = LayerData(level, "item_layer");
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            items[r * static_cast<size_t>(columns) + static_cast<size_t>(c)] = gid.at(rows[r][static_cast<size_t>(c)]);
    for (const auto& [cell, letter] : fences)
        LayerData(level, "fence_layer")[static_cast<size_t>(cell)] = gid.at(letter[0]);
    level["properties"]["cookies"] = "1,1,1,1,1,1";
    return level;
}

class BoardHints : public AppTest {
protected:
    Board* Build(const json& level) {
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        configure->showHint = true;
        configure->hintDelay = 1;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        EXPECT_TRUE(loader->LoadLevelText(level.dump(), "fixture")) << loader->Errors().at(0).Text();
        board = GameObject::Create("Board")->AddComponent<Board>();
        Frames(1);
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->lockSwap = false;
        board->moveLeft = 10;
        return board;
    }
    Item* Piece(int i, int j) { return board->GetNode(i, j)->item.Get(); }
    std::vector<Item*> Hint() {
        std::vector<Item*> items;
        for (const auto& h : board->hintItems)
            items.push_back(h.Get());
        return items;
    }

    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
    LogCapture log;
};

TEST_F(BoardHints, RainbowBesideAnyMovablePieceComesBeforeBreakersAndColours) {
    Build(DrawnLevel({"RRBR", "GcxW"}));
    EXPECT_TRUE(board->GetHintByRainbowItem());
    EXPECT_EQ(Hint(), std::vector<Item*>{Piece(1, 3)});
    ASSERT_TRUE(board->GetHintByBreaker());
    // The neighbour's breaker first, then the node's.
    EXPECT_EQ(Hint(), (std::vector<Item*>{Piece(1, 2), Piece(1, 1)}));
}

TEST_F(BoardHints, BreakersFencedApartAreNoHint) {
    // A fence on the left side of the row breaker's cell stands between the two breakers.
    Build(DrawnLevel({"GBOP", "YcxB"}, {{6, "<"}}));
    EXPECT_FALSE(board->GetHintByBreaker());
    EXPECT_TRUE(board->hintItems.empty());
}

TEST_F(BoardHints, MiddleGapFilledFromAboveShowsTheThreeReds) {
    // Only red has three pieces; moving the red above the blue down completes the row.
    Build(DrawnLevel({"GRYO", "RBRP", "YOGB"}));
    ASSERT_FALSE(board->GetHintByRainbowItem());
    ASSERT_FALSE(board->GetHintByBreaker());
    ASSERT_TRUE(board->GetHintByColor());
    EXPECT_EQ(Hint(), (std::vector<Item*>{Piece(1, 0), Piece(1, 2), Piece(0, 1)}));
}

struct ColourCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> hint; // mover first
};

class ColourPatterns : public BoardHints, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourPatterns, MoverThenPartners) {
    Build(DrawnLevel(GetParam().rows));
    ASSERT_TRUE(board->GetHintByColor()) << GetParam().what;
    std::vector<Item*> expected;
    for (auto [i, j] : GetParam().hint)
        expected.push_back(Piece(i, j));
    EXPECT_EQ(Hint(), expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Board, ColourPatterns,
    ::testing::Values(ColourCase{"pair on the left, mover below", {"RRBG", "OPRY", "GBOP"}, {{1, 2}, {0, 1}, {0, 0}}},
                      ColourCase{"pair on the right, mover above", {"RBGO", "YRRP", "GOPB"}, {{0, 0}, {1, 1}, {1, 2}}},
                      ColourCase{"pair above, mover right", {"RBG", "RYO", "PRB"}, {{2, 1}, {1, 0}, {0, 0}}},
                      ColourCase{"two apart, mover fills the end", {"BRRYR", "GOPBG"}, {{0, 4}, {0, 2}, {0, 1}}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(BoardHints, DeadBoardIsRecolouredFiveTimesThenTheAttemptIsLost) {
    // Two plain cookies can never make a line, whatever their colours.
    Build(DrawnLevel({"RB"}));
    // Handles, not addresses: a new piece may well be made where a destroyed one was.
    const Handle<Item> before(Piece(0, 0));
    board->Hint();
    ASSERT_TRUE(clock.RunUntil([&] { return board->state == GAME_STATE::NO_MATCHES_REGENERATING; }, 1));
    EXPECT_TRUE(board->lockSwap);
    ASSERT_TRUE(clock.RunUntil([&] { return board->state == GAME_STATE::OPENING_POPUP; }, 5));
    // Recoloured pieces are new pieces.
    EXPECT_FALSE(before);
    EXPECT_NE(Piece(0, 0), nullptr);
    EXPECT_TRUE(clock.RunUntil([&] { return log.Contains("the attempt is lost"); }, 2));
    int tries = 0;
    for (const auto& entry : log.Entries())
        tries += entry.message.find("no move left: new colours") != std::string::npos;
    EXPECT_EQ(tries, Board::kMaxRegenerations);
    // The guard stays raised: no further check starts.
    EXPECT_EQ(board->checkHintCall, 1);
}

TEST_F(BoardHints, WithHintsOffNothingShowsAndADeadBoardStays) {
    Build(DrawnLevel({"RB"}));
    configure->showHint = false;
    Item* first = Piece(0, 0);
    board->Hint();
    Frames(300);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(Piece(0, 0), first);
    EXPECT_TRUE(board->hintItems.empty());
}

TEST_F(BoardHints, IdlePlayerSeesTheWobbleAfterTheDelayAndAgainLater) {
    Build(DrawnLevel({"GRYO", "RBRP", "YOGB"}));
    board->Hint();
    Frames(2);
    ASSERT_EQ(board->hintItems.size(), 3u);
    GameObject* mover = Piece(0, 1)->gameObject();
    Frames(40); // 0.8 s: still waiting for the delay
    EXPECT_EQ(mover->LocalRotation(), 0);
    bool wobbled = clock.RunUntil([&] { return mover->LocalRotation() != 0; }, 0.5);
    EXPECT_TRUE(wobbled);
    // A swap hides it at once.
    board->HideHint();
    EXPECT_TRUE(board->hintItems.empty());
    Frames(15);
    EXPECT_EQ(mover->LocalRotation(), 0);
}

} // namespace
