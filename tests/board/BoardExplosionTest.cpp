/*
 * Checks which cells a blast marks for destruction, for single breakers, swapped pairs, chain
 * reactions, rainbows and grass. A test builds a patterned board, puts special pieces at chosen
 * cells, sets one off and runs a few frames. It then compares the cells being destroyed with an
 * expected set written as a predicate over row and column. The frame counts matter: the check has
 * to fall after the blast has marked its area but before the pieces are gone. The parameterised
 * tests share one body, and their tables supply the kind, place and area.
 */
#include "DestroyFixture.hpp"

#include "board/Grass.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace cw;
using namespace cw::test;
using I = ITEM_TYPE;

namespace {

using Inside = std::function<bool(int, int)>;

// Accepts the square within r steps of the centre, so r = 1 gives 3 x 3 cells. It knows nothing of
// the board's edge: around (0, 0) it also accepts (-1, 0), and only (0..1, 0..1) are cells of the
// board.
Inside Block(int ci, int cj, int r) {
    return [=](int i, int j) { return std::abs(i - ci) <= r && std::abs(j - cj) <= r; };
}
Inside RowOf(int row) {
    return [=](int i, int) { return i == row; };
}
Inside ColumnOf(int col) {
    return [=](int, int j) { return j == col; };
}
// The centre belongs to the area, since both distances are 0 there. From (1, 5) on a 7 x 7 board
// it covers 9 cells: three on one diagonal, seven on the other, with the centre shared.
Inside Diagonals(int ci, int cj) {
    return [=](int i, int j) { return std::abs(i - ci) == std::abs(j - cj); };
}
// The union of the parts. The returned predicate holds its own copy of the list, so the
// temporaries in the tables below may go; an empty list accepts no cell.
Inside Any(std::vector<Inside> parts) {
    return [=](int i, int j) {
        for (const Inside& p : parts)
            if (p(i, j)) return true;
        return false;
    };
}

// One breaker destroyed on a 7 x 7 board of plain cookies.
struct BreakerCase {
    const char* name;
    I kind;
    Cell at;
    Inside area;
};

class BreakerArea : public ResolveTest, public ::testing::WithParamInterface<BreakerCase> {};

TEST_P(BreakerArea, ClearsExactlyItsArea) {
    const BreakerCase& c = GetParam();
    Build(PatternLevel(7));
    Item* breaker = Put(c.at.first, c.at.second, c.kind);
    breaker->Destroy(false, false);
    Frames(3); // the shrink starts, the blast marks its area; nothing has gone yet
    EXPECT_EQ(Destroying(), Where(c.area));
    // The set above cannot show a piece counted twice, the counter can: the centred bomb must give
    // 9, the one in the corner 4.
    EXPECT_EQ(board->destroyingItems, static_cast<int>(Where(c.area).size()));
}

// The last argument turns each case's name into the test's name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Breakers, BreakerArea,
    ::testing::Values(BreakerCase{"column", I::COOKIE_2_COLUMN_BREAKER, {3, 3}, ColumnOf(3)},
                      BreakerCase{"row", I::COOKIE_2_ROW_BREAKER, {3, 3}, RowOf(3)},
                      BreakerCase{"bomb", I::COOKIE_2_BOMB_BREAKER, {3, 3}, Block(3, 3, 1)},
                      BreakerCase{"bomb_in_corner", I::COOKIE_2_BOMB_BREAKER, {0, 0}, Block(0, 0, 1)},
                      BreakerCase{"x", I::COOKIE_2_X_BREAKER, {3, 3}, Diagonals(3, 3)},
                      BreakerCase{"x_off_centre", I::COOKIE_2_X_BREAKER, {1, 5}, Diagonals(1, 5)},
                      BreakerCase{"x_in_corner", I::COOKIE_2_X_BREAKER, {6, 0}, Diagonals(6, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Two specials swapped: the dragged piece at (3, 3), its partner at (3, 4).
struct PairCase {
    const char* name;
    I dragged;
    I partner;
    int frames; // until the blasts have marked their areas
    Inside area;
};

class PairArea : public ResolveTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairArea, ClearsExactlyTheCombinedArea) {
    const PairCase& c = GetParam();
    Build(PatternLevel(7));
    Item* a = Put(3, 3, c.dragged);
    Item* b = Put(3, 4, c.partner);
    // All six pair methods are called for every pair, and each has to recognise its own
    // combination. The area is compared exactly, so a method that also acted on a foreign pair and
    // marked extra cells would fail the case.
    a->TwoColRowBreakerDestroy(a, b);
    a->TwoBombBreakerDestroy(a, b);
    a->TwoXBreakerDestory(a, b);
    a->ColRowBreakerAndBombBreakerDestroy(a, b);
    a->ColRowBreakerAndXBreakerDestroy(a, b);
    a->BombBreakerAndXBreakerDestroy(a, b);
    Frames(c.frames);
    EXPECT_EQ(Destroying(), Where(c.area));
}

// Two pieces of the same family keep both centres: two bombs clear rows 2 to 4 and columns 2 to 5,
// 12 cells. Mixed pairs are centred on the dragged piece at (3, 3), whichever of the two kinds it
// is; bomb and X thus cover 13 diagonal cells plus the 4 direct neighbours.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairArea,
    ::testing::Values(
        // The partner's own stripe is switched off: nothing around it beyond the dragged row.
        PairCase{"row_and_column", I::COOKIE_1_ROW_BREAKER, I::COOKIE_5_COLUMN_BREAKER, 3,
                 Any({RowOf(3), ColumnOf(3)})},
        PairCase{"column_and_row", I::COOKIE_1_COLUMN_BREAKER, I::COOKIE_5_ROW_BREAKER, 3,
                 Any({RowOf(3), ColumnOf(3)})},
        PairCase{"two_bombs", I::COOKIE_1_BOMB_BREAKER, I::COOKIE_5_BOMB_BREAKER, 3,
                 Any({Block(3, 3, 1), Block(3, 4, 1)})},
        PairCase{"two_x", I::COOKIE_1_X_BREAKER, I::COOKIE_5_X_BREAKER, 3,
                 Any({Diagonals(3, 3), Diagonals(3, 4)})},
        // The striped piece first grows for changingTime (0.25 s), then clears three lines.
        PairCase{"column_and_bomb", I::COOKIE_1_COLUMN_BREAKER, I::COOKIE_5_BOMB_BREAKER, 17,
                 Any({ColumnOf(2), ColumnOf(3), ColumnOf(4)})},
        PairCase{"bomb_and_row", I::COOKIE_1_BOMB_BREAKER, I::COOKIE_5_ROW_BREAKER, 17,
                 Any({RowOf(2), RowOf(3), RowOf(4)})},
        PairCase{"row_and_x", I::COOKIE_1_ROW_BREAKER, I::COOKIE_5_X_BREAKER, 3,
                 Any({RowOf(3), ColumnOf(3), Diagonals(3, 3)})},
        PairCase{"x_and_column", I::COOKIE_1_X_BREAKER, I::COOKIE_5_COLUMN_BREAKER, 3,
                 Any({RowOf(3), ColumnOf(3), Diagonals(3, 3)})},
        PairCase{"bomb_and_x", I::COOKIE_1_BOMB_BREAKER, I::COOKIE_5_X_BREAKER, 3,
                 Any({Block(3, 3, 1), Diagonals(3, 3)})},
        PairCase{"x_and_bomb", I::COOKIE_1_X_BREAKER, I::COOKIE_5_BOMB_BREAKER, 3,
                 Any({Block(3, 3, 1), Diagonals(3, 3)})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResolveTest, StripedAndBombGrowsBeforeItClears) {
    Build(PatternLevel(7));
    Item* a = Put(3, 3, I::COOKIE_1_COLUMN_BREAKER);
    Item* b = Put(3, 4, I::COOKIE_5_BOMB_BREAKER);
    a->ColRowBreakerAndBombBreakerDestroy(a, b);
    EXPECT_EQ(a->effect, BREAKER_EFFECT::BIG_COLUMN_BREAKER);
    // The partner becomes a plain cookie of its own colour at once, so it has no blast of its own
    // to add.
    EXPECT_EQ(b->type, I::COOKIE_5);
    EXPECT_TRUE(a->changing);
    Frames(6);
    // Part way through the growth the piece is visibly larger, yet no cell is marked.
    EXPECT_GT(a->gameObject()->LocalScale().x, 1.2f);
    EXPECT_TRUE(Destroying().empty());
    a->ChangeToBig(); // a second call changes nothing
    // 6 + 11 makes the same 17 frames as in the pair table. If the second call restarted the
    // growth, the lines would be cleared later than this.
    Frames(11);
    EXPECT_EQ(Destroying().size(), 21u);
}

TEST_F(ResolveTest, ABreakerAlreadyDestroyingIgnoresAnotherHit) {
    Build(PatternLevel(5));
    Item* bomb = Put(2, 2, I::COOKIE_1_BOMB_BREAKER);
    bomb->Destroy(false, false);
    bomb->Destroy(false, false);
    Frames(3);
    // The 3 x 3 block around (2, 2) lies wholly on the board, and its 9 pieces are counted once
    // despite the two calls.
    EXPECT_EQ(board->destroyingItems, 9);
}

TEST_F(ResolveTest, ABreakerInsideABlastGoesOffInTurn) {
    Build(PatternLevel(7));
    Item* bomb = Put(3, 3, I::COOKIE_1_BOMB_BREAKER);
    Put(4, 4, I::COOKIE_2_ROW_BREAKER);
    bomb->Destroy(false, false);
    // One frame more than a lone blast gets, for the row breaker at the block's corner to mark its
    // row too. Together they cover 9 + 7 - 3 = 13 cells.
    Frames(4);
    EXPECT_EQ(Destroying(), Where(Any({Block(3, 3, 1), RowOf(4)})));
}

TEST_F(ResolveTest, BlastsLeaveCollectiblesAndPests) {
    Build(PatternLevel(5));
    Item* column = Put(2, 2, I::COOKIE_1_COLUMN_BREAKER);
    Item* collectible = Put(0, 2, I::COLLECTIBLE_3);
    Item* pest = Put(4, 2, I::Pest);
    column->Destroy(false, false);
    Frames(3);
    // Column 2 has rows 0 to 4, and the two protected pieces hold its ends, which leaves rows 1 to
    // 3.
    EXPECT_EQ(Destroying(), (Cells{{1, 2}, {2, 2}, {3, 2}}));
    EXPECT_FALSE(collectible->destroying);
    EXPECT_FALSE(pest->destroying);
}

TEST_F(ResolveTest, ARainbowCaughtInABlastSweepsARandomColour) {
    Build(PatternLevel(7));
    Item* bomb = Put(3, 3, I::COOKIE_1_BOMB_BREAKER);
    Put(3, 4, I::COOKIE_RAINBOW);
    bomb->Destroy(false, false);
    Frames(2);
    ASSERT_FALSE(board->sameColorList.empty());
    // The colour is drawn at random, so it is read from the first queued piece and the expected
    // list is built from it.
    const int swept = board->sameColorList.front()->color;
    // A copy, because the board's own list is not bound to stay the same during the sweep.
    std::vector<Handle<Item>> queued = board->sameColorList;
    std::vector<Handle<Item>> expected;
    for (Item* p : board->GetListItems())
        if (p && p->color == swept) expected.emplace_back(p);
    EXPECT_EQ(queued, expected);
    // The cells are noted now, while every handle still leads to a piece; later some will be
    // empty.
    std::vector<Cell> cells;
    for (const auto& h : queued)
        cells.emplace_back(h->node->i, h->node->j);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);

    // Outside the blast, one piece every 0.1 s in board order.
    const Cells blast = Where(Block(3, 3, 1));
    // For each queued piece, the frame in which it was first seen going or gone; -1 until then.
    std::vector<int> at(queued.size(), -1);
    // The limit of 300 frames makes a sweep that never ends fail the test instead of hanging it.
    for (int f = 0; f < 300 && board->state == GAME_STATE::DESTROYING_ITEMS; ++f) {
        Frames(1);
        for (size_t k = 0; k < queued.size(); ++k)
            if (at[k] < 0 && (!queued[k] || queued[k]->destroying)) at[k] = f;
    }
    // Far enough back for the first piece to pass the gap check whatever its frame.
    int last = -100;
    for (size_t k = 0; k < queued.size(); ++k) {
        // Pieces inside the bomb's block go with the bomb, so their times say nothing about the
        // sweep's pace.
        if (blast.count(cells[k])) continue;
        EXPECT_GE(at[k] - last, 4) << k;
        last = at[k];
    }
    for (const auto& h : queued)
        EXPECT_TRUE(!h || h->destroying);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(ResolveTest, GrassSpreadsOverEveryCellOfABlastFromAGrassyCell) {
    nlohmann::json level = PatternLevel(5);
    // Layers are stored row by row: row 2 times 5 columns plus column 2 is index 12, the breaker's
    // own cell.
    LayerData(level, "grass_layer")[static_cast<size_t>(2 * 5 + 2)] = kGrass;
    Build(level);
    Put(2, 2, I::COOKIE_1_ROW_BREAKER)->Destroy(false, false);
    Frames(3);
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        ASSERT_TRUE(NodeAt(2, j)->grass);
        EXPECT_EQ(NodeAt(2, j)->grass->type, Grass_TYPE::Grass);
        EXPECT_EQ(NodeAt(2, j)->grass->gameObject()->name, "Grass");
    }
    EXPECT_FALSE(NodeAt(1, 2)->grass);
    EXPECT_FALSE(NodeAt(3, 0)->grass);
}

TEST_F(ResolveTest, GrassDoesNotSpreadFromABlastWithoutGrass) {
    nlohmann::json level = PatternLevel(5);
    // Index 0 is cell (0, 0), outside the blasted row, so this grass must not count as its source.
    LayerData(level, "grass_layer")[0] = kGrass;
    Build(level);
    Put(2, 2, I::COOKIE_1_ROW_BREAKER)->Destroy(false, false);
    Frames(3);
    for (int j = 0; j < 5; ++j)
        EXPECT_FALSE(NodeAt(2, j)->grass) << j;
}

TEST_F(ResolveTest, AnXBlastNeverSpreadsGrassThroughACaughtRainbow) {
    nlohmann::json level = PatternLevel(7);
    LayerData(level, "grass_layer")[static_cast<size_t>(3 * 7 + 3)] = kGrass;
    Build(level);
    Put(3, 3, I::COOKIE_1_X_BREAKER)->Destroy(false, false);
    // (1, 1) lies on the X's diagonal. The rainbow can be put there after Destroy because the area
    // is marked only in the frames that follow.
    Put(1, 1, I::COOKIE_RAINBOW);
    Frames(3);
    EXPECT_TRUE(NodeAt(0, 0)->grass); // on the diagonal
    std::vector<Handle<Node>> swept;
    for (const auto& h : board->sameColorList)
        swept.emplace_back(h->node);
    // Without any swept cell the last loop would check nothing and pass.
    ASSERT_FALSE(swept.empty());
    for (int f = 0; f < 300 && board->state == GAME_STATE::DESTROYING_ITEMS; ++f)
        Frames(1);
    for (const auto& n : swept) {
        // Swept cells on the diagonals are left out, since the X itself spreads grass there.
        if (n && std::abs(n->i - 3) != std::abs(n->j - 3)) {
            EXPECT_FALSE(n->grass) << n->i << "," << n->j;
        }
    }
}

} // namespace
