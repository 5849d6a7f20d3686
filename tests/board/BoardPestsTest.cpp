/*
 * Checks what pests may eat, how they move by eating, and when new ones appear. DoPestEatAction
 * sends pests onto edible pieces, and GeneratePest turns an edible piece into a new pest while the
 * count is below max_pest. Each works once per move, held back by a flag on the board, so a test
 * that calls them directly gets one effective call. Handles show whether a particular pest object
 * still exists.
 */
#include "ElementsFixture.hpp"

#include "board/Cage.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class BoardPests : public ElementsTest {};

TEST_F(BoardPests, OnlyFreeCookiesBreakersAndRainbowsAreEdible) {
    nlohmann::json level = LevelOf({"bCW=", "MKgr", "|nyb"});
    LayerData(level, "cage_layer")[6] = kCage;         // the green cookie
    LayerData(level, "freeze_layer")[7] = kFreeze1;    // the red cookie
    Build(level, {"bCW=", "MKgr", "|nyb"});
    PutKind(2, 2, ITEM_TYPE::Pollution);
    PutKind(2, 3, ITEM_TYPE::MagicBox_2);
    // Both lists run row by row from the top left, so the order matters here. Gingerbread,
    // collectibles, blockers and the caged and frozen cookies are left out.
    const std::vector<Item*> expected = {PieceAt(0, 0), PieceAt(0, 2), PieceAt(0, 3), PieceAt(2, 0)};
    EXPECT_EQ(board->GetCanEatItemOnBoardOnBoard(), expected);
    EXPECT_EQ(board->GetCanExchangeOnBoard(), expected);
}

TEST_F(BoardPests, TwoPestsSharingTheOnlyEdiblePieceLeaveOnePestThereAndTheirCellsRefill) {
    MakeWith({"_b_"}, {{"target_1", "2,10,1"}, {"max_pest", "2"}});
    PutKind(0, 0, ITEM_TYPE::Pest);
    PutKind(0, 2, ITEM_TYPE::Pest);
    board->generatingPest = true; // none appears this move: only the eating is watched
    const Handle<Item> left(PieceAt(0, 0)), right(PieceAt(0, 2));
    const Vector3 meal = board->CellPosition(0, 1);

    // Clearing the flag allows this move's meal; FindMatches then runs the settling that leads to
    // it.
    board->pestEatingCooking = false;
    board->lockSwap = true;
    board->FindMatches();
    // Both jump onto the same piece.
    Frames(10);
    ASSERT_TRUE(left && right);
    EXPECT_LT(std::abs(left->gameObject()->Position().x - meal.x), 0.96f * 0.8f);
    EXPECT_LT(std::abs(right->gameObject()->Position().x - meal.x), 0.96f * 0.8f);
    // The limit of 500 frames turns a board that never settles into a failure instead of an
    // endless loop.
    for (int f = 0; f < 500 && !Settled(); ++f) Frames(1);
    ASSERT_TRUE(Settled());

    // Two pests ended on one cell, and a cell holds one piece, so one of them has to go.
    EXPECT_EQ(board->GetPestOnBoard().size(), 1u);
    EXPECT_EQ(PieceAt(0, 1)->type, ITEM_TYPE::Pest);
    EXPECT_TRUE(PieceAt(0, 0) && PieceAt(0, 0)->IsCookie());
    EXPECT_TRUE(PieceAt(0, 2) && PieceAt(0, 2)->IsCookie());
    // An eaten piece counts toward nothing and scores nothing.
    EXPECT_EQ(board->target1Left, 10);
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(PiecesUnderBoard(), PiecesOnCells());
}

TEST_F(BoardPests, EachPestEatsOncePerMove) {
    MakeWith({"bgr", "ygb"}, {{"max_pest", "1"}});
    const Handle<Item> pest(PutKind(1, 1, ITEM_TYPE::Pest));
    EXPECT_TRUE(board->DoPestEatAction());
    EXPECT_FALSE(board->DoPestEatAction());
    Frames(20);
    EXPECT_FALSE(pest); // replaced by the pest on the eaten cell
    // The pest leaves its old cell empty, and nothing has refilled it at this point.
    EXPECT_FALSE(At(1, 1)->item);
    EXPECT_EQ(board->GetPestOnBoard().size(), 1u);
}

TEST_F(BoardPests, NewPestsAppearOnAnEdiblePieceOncePerMoveUpToTheCap) {
    struct Case {
        const char* maxPest;
        int already;
        bool created;
    };
    for (const Case& c : {Case{"0", 0, false}, Case{"2", 1, true}, Case{"2", 2, false}}) {
        SCOPED_TRACE(std::string("max ") + c.maxPest + ", " + std::to_string(c.already) + " on the board");
        MakeWith({"bCr", "CgC"}, {{"max_pest", c.maxPest}});
        // The pests replace the chocolates on (1, 0) and then (1, 2), so b, r and g all stay
        // edible and each pest lowers the chocolate count by one.
        for (int k = 0; k < c.already; ++k) PutKind(1, k * 2, ITEM_TYPE::Pest);
        EXPECT_EQ(board->GeneratePest(), c.created);
        EXPECT_EQ(static_cast<int>(board->GetPestOnBoard().size()), c.already + (c.created ? 1 : 0));
        // Chocolate is never taken.
        EXPECT_EQ(CountOf(ITEM_TYPE::CHOCOLATE_1_LAYER), 3 - c.already);
        EXPECT_FALSE(board->GeneratePest()); // once a move
        Restart();
    }
}

TEST_F(BoardPests, WithNothingEdibleNoPestAppears) {
    // The cap of three leaves room, so only the lack of an edible piece can hold the pest back.
    MakeWith({"CMC"}, {{"max_pest", "3"}});
    EXPECT_FALSE(board->GeneratePest());
    EXPECT_TRUE(board->GetPestOnBoard().empty());
}

} // namespace
