/*
 * Checks how the bot finds and ranks swaps on small boards with a known layout. Build loads a
 * level from a list of cells and lets the board start. The tests then compare the full list of
 * swaps, and the one chosen, with results worked out by hand.
 */
#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/BoardBot.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class BoardBotTest : public AppTest {
protected:
    // `items` is read row by row and needs columns x rows entries, 12 for the 4 x 3 board.
    void Build(const std::vector<int>& items, int columns, int rows) {
        nlohmann::json level = LevelJson(columns, rows);
        LayerData(level, "item_layer") = items;
        auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        ASSERT_TRUE(loader->LoadLevelText(level.dump(), "fixture"));
        board = GameObject::Create("Board")->AddComponent<Board>();
        Frames(1);
    }
    Board* board = nullptr;
};

TEST_F(BoardBotTest, FindsTheSwapsThatLineUpAndRanksByTheirClear) {
    // R R B R
    // G B G G
    // B G B B
    Build({kRed, kRed, kBlue, kRed, kGreen, kBlue, kGreen, kGreen, kBlue, kGreen, kBlue, kBlue}, 4, 3);
    struct Expected {
        int i, j, ti, tj, value;
    };
    // Cell order, right before down; (1,1) down clears G G G across and B B B down at once.
    const Expected expected[] = {{0, 2, 0, 3, 3}, {1, 0, 1, 1, 3}, {1, 1, 1, 2, 3}, {1, 1, 2, 1, 8}, {2, 0, 2, 1, 3}};
    const auto moves = BoardBot::PossibleMoves(*board);
    ASSERT_EQ(moves.size(), std::size(expected));
    for (size_t n = 0; n < moves.size(); ++n) {
        const Expected& e = expected[n];
        EXPECT_EQ(moves[n].from, board->GetNode(e.i, e.j)) << n;
        EXPECT_EQ(moves[n].to, board->GetNode(e.ti, e.tj)) << n;
        EXPECT_EQ(moves[n].value, e.value) << n;
    }
    // Greedy must take the swap worth 8, although it is fourth in the list.
    const auto best = BoardBot::Choose(*board, BoardBot::Kind::Greedy);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->from, board->GetNode(1, 1));
    EXPECT_EQ(best->to, board->GetNode(2, 1));
}

TEST_F(BoardBotTest, ADeadBoardHasNoSwap) {
    // Each colour appears just twice, so no swap can line up three.
    Build({kRed, kBlue, kGreen, kBlue, kGreen, kRed}, 3, 2);
    EXPECT_TRUE(BoardBot::PossibleMoves(*board).empty());
    EXPECT_FALSE(BoardBot::Choose(*board, BoardBot::Kind::Random).has_value());
}

} // namespace
