/*
 * Takes magic boxes through hits, opening and the flight of the cookies they throw. A hit lowers a
 * MagicBox_3 or MagicBox_2 by one stage, while a hit on a MagicBox_1 leaves its type alone and
 * makes the board remember it. GenearteSomeSameColorCookie then opens the remembered boxes, so Hit
 * has to come before Open for any cookie to appear. Thrown cookies replace edible pieces, and an
 * opened box starts again as MagicBox_3.
 */
#include "ElementsFixture.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace cw;
using namespace cw::test;

namespace {

class BoardMagicBoxes : public ElementsTest {
protected:
    // Hits the box on (i, j) and lets its destruction complete.
    void Hit(int i, int j) {
        PieceAt(i, j)->Destroy(false, false);
        Frames(15);
    }
    // Opens the remembered boxes and lets every thrown cookie land.
    void Open() {
        board->GenearteSomeSameColorCookie();
        Frames(30);
    }
};

// Yellow is the only kind a box throws; the boards hold no yellow.
const Properties kYellowBox = {{"box_cookies", "0,0,0,0,0,1"}};

TEST_F(BoardMagicBoxes, EachHitTakesOffAStageAndAStageOneBoxOpensAtTheEndOfTheMove) {
    MakeWith({"_bg", "rbo", "gpr"}, kYellowBox);
    PutKind(0, 0, ITEM_TYPE::MagicBox_3);
    Hit(0, 0);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_2);
    Hit(0, 0);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_1);
    Open(); // nothing remembered yet
    EXPECT_EQ(CountOf(ITEM_TYPE::COOKIE_6), 0);
    Hit(0, 0);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_1);
    Open();
    EXPECT_EQ(CountOf(ITEM_TYPE::COOKIE_6), 4);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_3);
}

// The second hit must not queue the box again: two openings would throw eight cookies and turn all
// eight plain ones yellow, not four.
TEST_F(BoardMagicBoxes, AStageOneBoxHitTwiceInOneMoveOpensOnce) {
    MakeWith({"_bg", "rbo", "gpr"}, kYellowBox);
    PutKind(0, 0, ITEM_TYPE::MagicBox_1);
    Hit(0, 0);
    Hit(0, 0);
    Open();
    EXPECT_EQ(CountOf(ITEM_TYPE::COOKIE_6), 4);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_3);
}

TEST_F(BoardMagicBoxes, WithFewerEdiblePiecesThanReleasesEachIsHitOnceAndNoCookieIsLeftOver) {
    MakeWith({"_bC", "CMr", "gCC"}, kYellowBox);
    PutKind(0, 0, ITEM_TYPE::MagicBox_1);
    Hit(0, 0);
    Open();
    // Only the b, r and g can be replaced, so three of the box's four throws find a piece; the
    // marshmallow and the four chocolates stay.
    EXPECT_EQ(CountOf(ITEM_TYPE::COOKIE_6), 3);
    EXPECT_EQ(CountOf(ITEM_TYPE::MARSHMALLOW), 1);
    EXPECT_EQ(CountOf(ITEM_TYPE::CHOCOLATE_1_LAYER), 4);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_3);
    // A surplus cookie would hang under the board without a cell, and the two counts would differ.
    EXPECT_EQ(PiecesUnderBoard(), PiecesOnCells());
}

TEST_F(BoardMagicBoxes, TwoBoxesOpeningTogetherTurnEightPiecesIntoOneKind) {
    MakeWith({"_bgr_", "obgpr", "CCCCC"}, {{"box_cookies", "1,1,1,1,1,1"}});
    PutKind(0, 0, ITEM_TYPE::MagicBox_1);
    PutKind(0, 4, ITEM_TYPE::MagicBox_1);
    Hit(0, 0);
    Hit(0, 4);
    const std::vector<Item*> edible = board->GetCanExchangeOnBoard();
    ASSERT_EQ(edible.size(), 8u);
    Open();
    std::set<ITEM_TYPE> kinds;
    for (int j = 1; j < 4; ++j) kinds.insert(PieceAt(0, j)->type);
    for (int j = 0; j < 5; ++j) kinds.insert(PieceAt(1, j)->type);
    // Two boxes at four throws each cover all eight edible pieces. All six kinds are allowed here,
    // so a single kind in the set shows that the boxes share one choice.
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_TRUE(ItemKind::IsCookie(*kinds.begin()));
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_3);
    EXPECT_EQ(PieceAt(0, 4)->type, ITEM_TYPE::MagicBox_3);
    EXPECT_EQ(PiecesUnderBoard(), PiecesOnCells());
}

TEST_F(BoardMagicBoxes, ThrownCookiesFlyWithACubicEaseIn) {
    MakeWith({"_CC", "CCC", "CCb"}, kYellowBox);
    PutKind(0, 0, ITEM_TYPE::MagicBox_1);
    Hit(0, 0);
    // The b on (2, 2) is the only edible piece, which fixes the landing cell in advance.
    const Vector3 target = board->CellPosition(2, 2);
    board->GenearteSomeSameColorCookie();
    Item* thrown = nullptr;
    // A cookie in flight is already a child of the board but has no node until it lands.
    for (Item* piece : board->gameObject()->GetComponentsInChildren<Item>())
        if (!piece->node) thrown = piece;
    ASSERT_TRUE(thrown);
    const Vector3 start = thrown->gameObject()->Position();
    const Vector3 box = board->CellPosition(0, 0);
    EXPECT_LE(std::abs(start.x - box.x), 0.5f + 1e-3f);
    EXPECT_GE(start.y, box.y - 1e-3f);
    EXPECT_LE(start.y, box.y + 0.5f + 1e-3f);
    Frames(10); // half of the flight
    const float covered = (start - thrown->gameObject()->Position()).Magnitude() / (start - target).Magnitude();
    // A cubic ease-in has covered 0.5 cubed, or 0.125, of the way at half time; a linear flight
    // would be at 0.5 and fail the upper bound.
    EXPECT_GT(covered, 0.05f);
    EXPECT_LT(covered, 0.2f);
    Frames(15);
    EXPECT_EQ(PieceAt(2, 2)->type, ITEM_TYPE::COOKIE_6);
    EXPECT_EQ(PiecesUnderBoard(), PiecesOnCells());
}

TEST_F(BoardMagicBoxes, ALevelWithoutBoxCookiesOpensNothing) {
    MakeWith({"_bg", "rbo", "gpr"}, {});
    PutKind(0, 0, ITEM_TYPE::MagicBox_1);
    Hit(0, 0);
    const std::vector<std::string> before = Picture();
    Open();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::MagicBox_1);
}

} // namespace
