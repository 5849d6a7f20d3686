#include "ElementsFixture.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

constexpr double kFrame = 0.02;

// Every element at once on a 5 x 5 board of cookies in no line: a gingerbread under a cookie, a
// gingerbread spawn in column 4, a pest, pollution and a stage-1 magic box.
class BoardTurn : public ElementsTest {
protected:
    void SetUp() override {
        std::vector<std::string> picture;
        for (int i = 0; i < 5; ++i) {
            std::string row;
            for (int j = 0; j < 5; ++j) row += "bgopr"[(2 * i + j) % 5];
            picture.push_back(row);
        }
        MakeWith(picture, {{"target_1", "11,5"},
                           {"gingerbread", "1,1,1,1,1,1"},
                           {"gingerbread_weight", "1,1,1,1,1,1"},
                           {"gingerbread_max_on_board", "2"},
                           {"gingerbread_generate_marker", "4"},
                           {"max_pest", "1"},
                           {"box_cookies", "0,0,0,0,0,1"}});
        gingerbread = PutKind(3, 0, ITEM_TYPE::GINGERBREAD_1);
        pest = PutKind(0, 4, ITEM_TYPE::Pest);
        PutKind(4, 0, ITEM_TYPE::Pollution);
        PutKind(0, 2, ITEM_TYPE::MagicBox_1);
        board->skipGingerbreadCount = 2; // this move creates one
    }

    Handle<Item> gingerbread;
    Handle<Item> pest;
};

TEST_F(BoardTurn, TheElementsActInTheirOrderWithTheirWaits) {
    const Handle<Node> start(gingerbread->node);
    const Vector3 pestAt = pest->gameObject()->Position();
    PieceAt(0, 2)->Destroy(false, false); // the box opens at the end of this move
    StartMove();
    double climb = -1, created = -1, jump = -1, spread = -1, opened = -1;
    double t = 0;
    for (int f = 0; f < 3000 && !Settled(); ++f) {
        Frames(1);
        t += kFrame;
        if (climb < 0 && gingerbread && gingerbread->node.Get() != start.Get()) climb = t;
        if (created < 0 && PieceAt(4, 4) && PieceAt(4, 4)->IsGingerbread()) created = t;
        if (jump < 0 && (!pest || pest->gameObject()->Position() != pestAt)) jump = t;
        if (spread < 0 && CountOf(ITEM_TYPE::Pollution) > 1) spread = t;
        if (opened < 0 && PieceAt(0, 2) && PieceAt(0, 2)->type == ITEM_TYPE::MagicBox_3) opened = t;
    }
    ASSERT_TRUE(Settled());
    ASSERT_GT(climb, 0);
    ASSERT_GT(created, 0);
    ASSERT_GT(jump, 0);
    ASSERT_GT(spread, 0);
    ASSERT_GT(opened, 0);
    const double slack = 2 * kFrame;
    EXPECT_GE(created - climb, configure->swapTime + 0.2 - slack);
    EXPECT_GE(jump - created, 0.2 - slack);
    EXPECT_GE(spread - jump, 0.4 - slack);
    EXPECT_GE(opened - spread, 0.2 - slack);
    EXPECT_EQ(board->GetPestOnBoard().size(), 1u);
    EXPECT_FALSE(board->isPollutionExploreThisTime);
    EXPECT_EQ(PiecesUnderBoard(), PiecesOnCells());
    for (const auto& node : board->nodes) EXPECT_TRUE(node->item) << node->i << "," << node->j;
}

TEST_F(BoardTurn, ASecondResolutionInTheSameMoveLeavesGingerbreadAndPestsAlone) {
    ASSERT_TRUE(PlayMove());
    ASSERT_TRUE(gingerbread);
    const Node* climbed = gingerbread->node.Get();
    const size_t gingerbreads = board->GingerbreadOnBoard().size();
    const std::vector<Item*> pests = board->GetPestOnBoard();
    ASSERT_EQ(pests.size(), 1u);
    const Handle<Item> stayingPest(pests.front());
    board->skipGingerbreadCount = 2;

    // No touch in between: the flags of this move are still set.
    board->lockSwap = true;
    board->FindMatches();
    for (int f = 0; f < 3000 && !Settled(); ++f) Frames(1);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(gingerbread);
    EXPECT_EQ(gingerbread->node.Get(), climbed);
    EXPECT_EQ(board->GingerbreadOnBoard().size(), gingerbreads);
    EXPECT_TRUE(stayingPest);
    EXPECT_EQ(board->GetPestOnBoard().size(), 1u);

    // The next touch starts a new move, and they act again.
    ASSERT_TRUE(PlayMove());
    EXPECT_NE(gingerbread ? gingerbread->node.Get() : nullptr, climbed);
}

// The board's own turn after a swap (here an opened magic box whose yellow cookies make a line)
// can meet the last target: the bonus starts then, as it would after the swap itself, instead of
// the board waiting for one more swap with every target met.
class BoardTurnEnd : public ElementsTest {};

TEST_F(BoardTurnEnd, ATargetMetByTheBoardsOwnTurnStartsTheBonus) {
    // Four edible cookies and a box: all four turn yellow, and the top row makes a line of three.
    MakeWith({"_bgr", "MbMM"}, {{"target_1", "2,3,6"}, {"box_cookies", "0,0,0,0,0,1"}});
    PutKind(0, 0, ITEM_TYPE::MagicBox_1);
    ASSERT_GT(board->moveLeft, 0);
    PieceAt(0, 0)->Destroy(false, false); // the box opens at the end of this move
    StartMove();
    for (int f = 0; f < 3000 && !Settled() && board->state != GAME_STATE::OPENING_POPUP; ++f) Frames(1);
    ASSERT_TRUE(board->IsLevelCompleted());
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_TRUE(board->BonusRunning());
}

} // namespace

