/*
 * Destroys pieces on small boards, by a direct call, a rainbow pairing, a match run or a swap,
 * then steps virtual time in frames and checks which pieces, layers, counters and points remain.
 * Layers are written into the level JSON before Build, while single pieces are replaced on the
 * finished board. Destruction is spread over frames: a piece is flagged as destroying and counted
 * in destroyingItems, and leaves its cell once the shrink is over. The longer plays also watch
 * matching, the number of runs in progress, and lockSwap, the hold on further swaps; a finished
 * play has to leave both at rest.
 */
#include "DestroyFixture.hpp"

#include "board/Cage.hpp"
#include "board/Freeze.hpp"
#include "board/Waffle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cw;
using namespace cw::test;
using I = ITEM_TYPE;

namespace {

// The shrink of destroyTime (0.2 s) is over after this many 0.02 s frames, blasts included.
constexpr int kDestroyed = 16;

// A blocker above a destroyed red cookie at (2, 2), and what is left on its cell afterwards.
struct NeighbourCase {
    // Becomes the test's name through the generator lambda, so it must be unique in the table and
    // made of letters, digits and underscores, as GoogleTest demands.
    const char* name;
    I neighbour;
    I after; // NONE: the cell is empty
};

class NeighbourDamage : public ResolveTest, public ::testing::WithParamInterface<NeighbourCase> {};

// The piece at (2, 2) takes the direct hit; the one at (1, 2) can change only through the damage
// that hit passes on.
TEST_P(NeighbourDamage, HitsTheBlockersBesideADestroyedPiece) {
    const NeighbourCase& c = GetParam();
    Build(PatternLevel(5));
    ASSERT_EQ(At(2, 2)->type, I::COOKIE_5);
    Put(1, 2, c.neighbour);
    At(2, 2)->Destroy(false, false);
    // 18 frames are 0.36 s, two frames past the end of the shrink, so a neighbour that was
    // destroyed too has left its cell.
    Frames(kDestroyed + 2);
    // Read again after the frames, because the neighbour may be gone; an empty cell gives null,
    // which the next check maps to NONE.
    Item* left = At(1, 2);
    EXPECT_EQ(left ? left->type : I::NONE, c.after);
    // A survivor must not stay flagged: chocolate that went from three layers to two is an
    // ordinary resting piece again.
    if (left) {
        EXPECT_FALSE(left->destroying);
    }
    EXPECT_EQ(board->destroyingItems, 0);
}

// The rows that end with the type they began with matter as much as the others: they show that the
// hit picks its victims by type, and rock candy by colour as well.
INSTANTIATE_TEST_SUITE_P(
    Blockers, NeighbourDamage,
    ::testing::Values(NeighbourCase{"chocolate_3_loses_a_layer", I::CHOCOLATE_3_LAYER, I::CHOCOLATE_2_LAYER},
                      NeighbourCase{"chocolate_1_goes", I::CHOCOLATE_1_LAYER, I::NONE},
                      NeighbourCase{"rock_candy_of_the_colour_goes", I::ROCK_CANDY_5, I::NONE},
                      NeighbourCase{"rock_candy_of_another_colour_stays", I::ROCK_CANDY_1, I::ROCK_CANDY_1},
                      NeighbourCase{"marshmallow_goes", I::MARSHMALLOW, I::NONE},
                      NeighbourCase{"pollution_goes", I::Pollution, I::NONE},
                      NeighbourCase{"five_moves_piece_goes", I::Add_5Moves, I::NONE},
                      NeighbourCase{"magic_box_3_to_2", I::MagicBox_3, I::MagicBox_2},
                      NeighbourCase{"magic_box_1_closes_again", I::MagicBox_1, I::MagicBox_1},
                      NeighbourCase{"plain_cookie_stays", I::COOKIE_1, I::COOKIE_1},
                      NeighbourCase{"collectible_stays", I::COLLECTIBLE_3, I::COLLECTIBLE_3}),
    [](const auto& info) { return std::string(info.param.name); });

// The marshmallow at (2, 3) would go if a cookie were destroyed beside it, as the table above
// shows, so its survival here comes from the type of the destroyed piece.
TEST_F(ResolveTest, BlockersDoNotDamageTheirNeighbours) {
    Build(PatternLevel(5));
    Put(2, 2, I::MARSHMALLOW);
    Put(1, 2, I::CHOCOLATE_2_LAYER);
    Put(2, 3, I::MARSHMALLOW);
    At(2, 2)->Destroy(false, false);
    Frames(kDestroyed);
    EXPECT_EQ(At(1, 2)->type, I::CHOCOLATE_2_LAYER);
    EXPECT_EQ(At(2, 3)->type, I::MARSHMALLOW);
    EXPECT_EQ(At(2, 2), nullptr);
}

TEST_F(ResolveTest, ThePreWinPlayDamagesNoNeighbours) {
    Build(PatternLevel(5));
    // Has to be set before Destroy. The same marshmallow on the same cell goes in the
    // parameterised test, so the state is what spares it here.
    board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    Put(1, 2, I::MARSHMALLOW);
    At(2, 2)->Destroy(false, false);
    Frames(kDestroyed);
    EXPECT_EQ(At(1, 2)->type, I::MARSHMALLOW);
}

// A caged piece that is hit gets the destroying flag without being counted in destroyingItems. The
// flag only holds it back for a time: it is still up after 5 frames (0.1 s) and down after 21
// (0.42 s), when the piece can move again.
TEST_F(ResolveTest, ACageTakesTheHitAndThePieceStaysOutOfLinesForAWhile) {
    nlohmann::json level = PatternLevel(5);
    // Layer data is a flat list, row by row: on a board five wide, cell (2, 2) is entry 2 * 5 + 2
    // = 12.
    LayerData(level, "cage_layer")[12] = kCage;
    Build(level);
    Item* caged = At(2, 2);
    ASSERT_TRUE(NodeAt(2, 2)->cage);
    caged->Destroy(false, false);
    EXPECT_FALSE(NodeAt(2, 2)->cage);
    EXPECT_TRUE(caged->destroying);
    EXPECT_EQ(board->destroyingItems, 0);
    Frames(5);
    EXPECT_TRUE(caged->destroying);
    Frames(kDestroyed);
    // Compares pointers, so a new piece of the same type on the cell would not pass.
    EXPECT_EQ(At(2, 2), caged);
    EXPECT_FALSE(caged->destroying);
    EXPECT_TRUE(caged->Movable());
    caged->Destroy(false, false); // a second hit destroys it
    Frames(kDestroyed);
    EXPECT_EQ(At(2, 2), nullptr);
}

TEST_F(ResolveTest, AFreezeLosesAStagePerHitAndKeepsItsPiece) {
    nlohmann::json level = PatternLevel(5);
    LayerData(level, "freeze_layer")[12] = kFreeze1;
    Build(level);
    Freeze* freeze = NodeAt(2, 2)->freeze.Get();
    ASSERT_TRUE(freeze);
    // The layer places a stage 1 freeze; raising it to stage 2 by hand leaves one stage for the
    // direct hit and one for the neighbour's.
    freeze->type = FREEZE_TYPE::FREEZE_2;
    Item* frozen = At(2, 2);
    EXPECT_FALSE(frozen->Matchable());

    frozen->Destroy(false, false);
    EXPECT_EQ(freeze->type, FREEZE_TYPE::FREEZE_1);
    EXPECT_TRUE(frozen->destroying);
    Frames(kDestroyed);
    EXPECT_FALSE(frozen->destroying);

    // A neighbour's destruction takes the last stage; the piece itself is not hit.
    At(2, 1)->Destroy(false, false);
    // One frame is enough for the neighbour's hit to arrive. The check asks the node's handle,
    // since the raw pointer taken earlier must not be used once the freeze is gone.
    Frames(1);
    EXPECT_FALSE(NodeAt(2, 2)->freeze);
    EXPECT_EQ(At(2, 2), frozen);
    EXPECT_TRUE(frozen->Matchable());
    Frames(kDestroyed);
    EXPECT_EQ(At(2, 2), frozen);
    EXPECT_FALSE(frozen->destroying);
}

struct WaffleCase {
    const char* name;
    I piece;
    WAFFLE_TYPE before;
    WAFFLE_TYPE after; // NONE: the waffle is gone
};

class WaffleDamage : public ResolveTest, public ::testing::WithParamInterface<WaffleCase> {};

// The level supplies a waffle of stage 3 and the case overwrites its stage before the hit, so one
// layout serves every row of the table.
TEST_P(WaffleDamage, LosesAStageUnderACookieBreakerOrRainbow) {
    const WaffleCase& c = GetParam();
    nlohmann::json level = PatternLevel(5);
    LayerData(level, "waffle_layer")[12] = kWaffle3;
    Build(level);
    NodeAt(2, 2)->waffle->type = c.before;
    Put(2, 2, c.piece)->Destroy(false, false);
    // The stage is already lost 0.06 s into the destruction, long before the shrink ends.
    Frames(3);
    Waffle* w = NodeAt(2, 2)->waffle.Get();
    // A waffle that lost its last stage is no longer on the node, and the null handle is read as
    // NONE.
    EXPECT_EQ(w ? w->type : WAFFLE_TYPE::NONE, c.after);
}

// The marshmallow row is the counterpart to the rest: it is destroyed on a waffle of stage 2 and
// the waffle stays at stage 2.
INSTANTIATE_TEST_SUITE_P(
    Waffles, WaffleDamage,
    ::testing::Values(
        WaffleCase{"three_to_two", I::COOKIE_1, WAFFLE_TYPE::WAFFLE_3, WAFFLE_TYPE::WAFFLE_2},
        WaffleCase{"two_to_one", I::COOKIE_1, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_1},
        WaffleCase{"one_goes", I::COOKIE_1, WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::NONE},
        WaffleCase{"under_a_breaker", I::COOKIE_1_BOMB_BREAKER, WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::NONE},
        WaffleCase{"under_a_rainbow", I::COOKIE_RAINBOW, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_1},
        WaffleCase{"not_under_a_marshmallow", I::MARSHMALLOW, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_2}),
    [](const auto& info) { return std::string(info.param.name); });

// A piece is worth 20 points times dropTime, so depth 3 gives 20 * 3 = 60. In the pre-win play the
// second piece adds 30 at depth 1, which brings the total to 90.
TEST_F(ResolveTest, ADestroyedPieceScoresByTheCascadeDepth) {
    Build(PatternLevel(5));
    board->dropTime = 3;
    At(0, 0)->Destroy(false, false);
    Frames(kDestroyed);
    EXPECT_EQ(board->score, 60);
    board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    board->dropTime = 1;
    At(4, 4)->Destroy(false, false);
    Frames(kDestroyed);
    EXPECT_EQ(board->score, 90);
}

TEST_F(ResolveTest, AMarkedPieceLeavesItsSpecialOnItsCell) {
    Build(PatternLevel(5));
    Item* marked = At(2, 2);
    // The type set here takes over the cell when the old piece is gone; by frame 16 the new piece
    // is in place and not flagged itself.
    marked->next = I::COOKIE_5_X_BREAKER;
    marked->Destroy(false, false);
    Frames(kDestroyed);
    ASSERT_TRUE(At(2, 2));
    EXPECT_EQ(At(2, 2)->type, I::COOKIE_5_X_BREAKER);
    EXPECT_FALSE(At(2, 2)->destroying);
}

// The first argument of Destroy is what forces it. Without it the call leaves the collectible
// unflagged, so the same piece can be used for the second, forced call.
TEST_F(ResolveTest, CollectiblesAreDestroyedOnlyWhenForced) {
    Build(PatternLevel(5));
    Item* collectible = Put(4, 1, I::COLLECTIBLE_3);
    collectible->Destroy(false, false);
    EXPECT_FALSE(collectible->destroying);
    collectible->Destroy(true, false);
    EXPECT_TRUE(collectible->destroying);
    Frames(kDestroyed);
    EXPECT_EQ(At(4, 1), nullptr);
}

TEST_F(ResolveTest, APieceRemovedWhileItShrinksGivesBackItsCount) {
    Build(PatternLevel(5));
    At(0, 0)->Destroy(false, false);
    Frames(2);
    EXPECT_EQ(board->destroyingItems, 1);
    // Replaces the piece 0.04 s into its 0.2 s shrink. Its own destruction can no longer finish,
    // so the count of 1 has to be given back by the removal.
    NodeAt(0, 0)->ChangeNodeItemToTargetType(I::COOKIE_6, false);
    Frames(1);
    EXPECT_EQ(board->destroyingItems, 0);
}

// The list is checked without a frame in between, so the first part of the sequence must run
// inside StartSequence. The comparison is by order too: the swept pieces have to stand in the
// order of GetListItems.
TEST_F(ResolveTest, RainbowAndCookieSweepTheCookiesColour) {
    Build(PatternLevel(5));
    Item* rainbow = Put(2, 2, I::COOKIE_RAINBOW);
    Item* cookie = At(2, 3);
    const int color = cookie->color;
    board->StartSequence(rainbow->RainbowDestroy(rainbow, cookie));
    std::vector<Handle<Item>> expected;
    for (Item* p : board->GetListItems())
        if (p && p->color == color) expected.emplace_back(p);
    EXPECT_EQ(board->sameColorList, expected);
    EXPECT_TRUE(rainbow->destroying);
    ASSERT_TRUE(Settle());
}

TEST_F(ResolveTest, RainbowAndBreakerTurnTheColourIntoBreakersThenDetonateThem) {
    Build(PatternLevel(5));
    Item* rainbow = Put(2, 2, I::COOKIE_RAINBOW);
    Item* bomb = Put(2, 3, I::COOKIE_1_BOMB_BREAKER);
    // Counted after the breaker is put down, which has a type of its own and is therefore left
    // out, just as it is left out of changingList.
    int blue = 0;
    for (Item* p : board->GetListItems())
        blue += p && p->type == I::COOKIE_1;
    ASSERT_GT(blue, 0);
    board->lockSwap = true; // as the swap that paired them
    rainbow->StartSequence(rainbow->RainbowDestroy(rainbow, bomb));
    EXPECT_TRUE(board->isPlayTween);
    // One piece every 0.2 s, then 0.1 s before the detonation starts.
    Frames(blue * 10 - 2);
    EXPECT_TRUE(board->isPlayTween);
    Frames(10);
    EXPECT_FALSE(board->isPlayTween);
    EXPECT_EQ(static_cast<int>(board->changingList.size()), blue);
    for (const auto& h : board->changingList)
        EXPECT_EQ(h->type, I::COOKIE_1_BOMB_BREAKER);
    EXPECT_TRUE(rainbow->destroying);
    Frames(30); // the detonation waits 0.5 s before the first
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

// Column 0 is flagged at once, column 1 within 10 frames and column 2 later than that. At an even
// pace column 4, which holds the collectible and the pest, has had its turn after 40 frames, so
// the two checks there are made when the sweep has already passed.
TEST_F(ResolveTest, TwoRainbowsClearTheBoardColumnByColumn) {
    Build(PatternLevel(5));
    Item* a = Put(2, 2, I::COOKIE_RAINBOW);
    Item* b = Put(2, 3, I::COOKIE_RAINBOW);
    Item* collectible = Put(0, 4, I::COLLECTIBLE_3);
    Item* pest = Put(1, 4, I::Pest);
    board->StartSequence(a->RainbowDestroy(a, b));
    auto columnDestroying = [&](int j) {
        int n = 0;
        // A cell may already be empty when it is asked, hence the null test before the flag is
        // read.
        for (int i = 0; i < 5; ++i)
            n += At(i, j) && At(i, j)->destroying;
        return n;
    };
    EXPECT_EQ(columnDestroying(0), 5);
    EXPECT_EQ(columnDestroying(1), 0);
    Frames(10);
    EXPECT_EQ(columnDestroying(1), 5);
    EXPECT_EQ(columnDestroying(2), 0);
    Frames(30);
    EXPECT_FALSE(collectible->destroying);
    EXPECT_FALSE(pest->destroying);
    ASSERT_TRUE(Settle());
}

TEST_F(ResolveTest, RainbowDoesNothingWithACollectibleOrAPest) {
    Build(PatternLevel(5));
    Item* rainbow = Put(2, 2, I::COOKIE_RAINBOW);
    // One rainbow serves both rounds, which works because a refused pairing leaves it unflagged;
    // each Put replaces the partner of the round before.
    for (I other : {I::COLLECTIBLE_3, I::Pest}) {
        Item* partner = Put(2, 3, other);
        board->StartSequence(rainbow->RainbowDestroy(rainbow, partner));
        EXPECT_FALSE(rainbow->destroying);
        EXPECT_TRUE(board->sameColorList.empty());
    }
}

// Each FindMatches call adds one to matching, and a run takes its own one back when it ends.
// Releasing the lock at the first end would let a swap start while the other run is still working.
TEST_F(ResolveTest, OverlappingRunsReleaseTheBoardOnlyWhenTheLastEnds) {
    Build(PatternLevel(5));
    board->lockSwap = true;
    board->FindMatches();
    board->FindMatches();
    EXPECT_EQ(board->matching, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->matching, 0);
    EXPECT_FALSE(board->lockSwap);
}

// Row 0 of the pattern reads b b r y b after one change; moving the blue at (1, 2) up makes b b b.
TEST_F(ResolveTest, ASeededMoveGoesFromSwapToASettledBoard) {
    Build(PatternLevel(9));
    Put(0, 1, I::COOKIE_1);
    ASSERT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    // The vector points against the move: a negative y takes the piece up to row 0, as a negative
    // x takes one to the right in the tests below.
    At(1, 2)->SwapDirection(Vector3(0, -0.5f, 0));
    Frames(12); // the swap, then the line's shrink begins
    EXPECT_TRUE(board->lockSwap);
    EXPECT_EQ(board->matching, 1);
    EXPECT_EQ(Destroying(), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    Frames(kDestroyed - 2);
    // The move's own wave: three pieces at 20 points; the refill is on its way down.
    EXPECT_EQ(board->score, 60);
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_GT(board->droppingItems, 0);
    // No second swap can start while the run goes on.
    for (int f = 0; f < 3000 && board->matching > 0; ++f) {
        Frames(1);
        // Asked again after the frame, since the run may have ended in it and rightly dropped the
        // lock.
        if (board->matching > 0) {
            ASSERT_TRUE(board->lockSwap) << f;
        }
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(board->matching, 0);
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            ASSERT_TRUE(At(i, j)) << i << "," << j;
            EXPECT_FALSE(At(i, j)->destroying);
            EXPECT_FALSE(At(i, j)->dropping);
        }
    EXPECT_GE(board->score, 60);
    EXPECT_EQ(board->score % 20, 0);
}

// The pair meets at (3, 4), so the cross is row 3 and column 4: 7 + 7 - 1 = 13 cells. The row
// breaker's old column 3 must stay untouched apart from the cell in row 3.
TEST_F(ResolveTest, SwappingTwoStripesClearsTheDraggedPiecesRowAndColumnWhereItLands) {
    Build(PatternLevel(7));
    Put(3, 3, I::COOKIE_1_ROW_BREAKER);
    Put(3, 4, I::COOKIE_5_COLUMN_BREAKER);
    At(3, 3)->SwapDirection(Vector3(-0.5f, 0, 0)); // dragged to the right
    for (int f = 0; f < 40 && Destroying().empty(); ++f)
        Frames(1);
    // Two frames are well within the shrink, so the flagged pieces are still on their cells and
    // can be compared.
    Frames(2);
    EXPECT_EQ(Destroying(), Where([](int i, int j) { return i == 3 || j == 4; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(ResolveTest, ABreakerSwappedIntoARainbowChangesItsColourAndTheMoveSettles) {
    Build(PatternLevel(7));
    Put(3, 3, I::COOKIE_2_X_BREAKER);
    Put(3, 4, I::COOKIE_RAINBOW);
    At(3, 3)->SwapDirection(Vector3(-0.5f, 0, 0));
    // Waiting for the first changed piece has to come before waiting for the tween flag: that
    // second loop would end at once if the flag were not up yet.
    for (int f = 0; f < 200 && board->changingList.empty(); ++f)
        Frames(1);
    ASSERT_FALSE(board->changingList.empty());
    for (int f = 0; f < 200 && board->isPlayTween; ++f)
        Frames(1);
    for (const auto& h : board->changingList)
        EXPECT_EQ(h->type, I::COOKIE_2_X_BREAKER);
    EXPECT_TRUE(board->lockSwap);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_FALSE(board->isPlayTween);
}

// Every move of a generated nine-by-nine board of six colours, each the first line-making swap; the
// last move ends the attempt.
TEST_F(ResolveTest, SeededMovesOnAGeneratedBoardPlayToTheLastMove) {
    nlohmann::json level = LevelJson(9, 9);
    level["properties"]["cookies"] = "1,1,1,1,1,1";
    Build(level);
    int deepest = 0;
    // 19 settled moves plus the one after the loop use up the 20 moves of the level. The last is
    // stepped by hand because it ends in the popup state.
    for (int move = 0; move < 19; ++move) {
        ASSERT_TRUE(SwapFirstMove()) << move;
        ASSERT_TRUE(Settle()) << move;
        ASSERT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
        deepest = std::max(deepest, board->dropTime);
    }
    ASSERT_TRUE(SwapFirstMove());
    Frames(1); // the swap begins and holds the board
    for (int f = 0; f < 3000 && (board->matching > 0 || board->lockSwap); ++f)
        Frames(1);
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP); // out of moves, targets not met
    EXPECT_FALSE(board->lockSwap);
    // Every move clears a line of at least three at 20 points a piece, times the depth of its wave.
    // The refill's colours also depend on what the effects draw from the random source, so the
    // totals are bounds, not figures.
    EXPECT_GE(board->score, 20 * 3 * 20);
    EXPECT_EQ(board->score % 20, 0);
    EXPECT_GE(deepest, 1);
}

// Moves among specials and blockers dropped on the board at random, whatever they set off: every
// move ends with the counters back at 0 and the board released.
TEST_F(ResolveTest, MovesAmongRandomSpecialsAndBlockersAlwaysSettle) {
    nlohmann::json level = LevelJson(9, 9);
    level["properties"]["cookies"] = "1,1,1,1,1,0";
    Build(level);
    const I dropped[] = {I::COOKIE_1_ROW_BREAKER,
                         I::COOKIE_2_COLUMN_BREAKER,
                         I::COOKIE_3_BOMB_BREAKER,
                         I::COOKIE_4_X_BREAKER,
                         I::COOKIE_RAINBOW,
                         I::CHOCOLATE_3_LAYER,
                         I::MARSHMALLOW,
                         I::ROCK_CANDY_2,
                         I::MagicBox_3,
                         I::Pollution};
    for (int move = 0; move < 80; ++move) {
        // The indices rely on Range leaving out its upper end: the list has ten entries, numbered
        // 0 to 9, and j goes up to 7 below so that j + 1 stays on the nine columns.
        for (int k = 0; k < 3; ++k)
            Put(Random::Range(0, 9), Random::Range(0, 9), dropped[Random::Range(0, 10)]);
        // Blockers can make a random pair immovable, so up to 50 pairs are tried; if none fits,
        // the round goes on without a swap.
        for (int tries = 0; tries < 50; ++tries) {
            const int i = Random::Range(0, 9), j = Random::Range(0, 8);
            if (At(i, j) && At(i, j + 1) && At(i, j)->Movable() && At(i, j + 1)->Movable()) {
                At(i, j)->SwapDirection(Vector3(-0.5f, 0, 0));
                break;
            }
        }
        // Refilled each round, because 80 moves would otherwise use up the level's 20 and end the
        // attempt.
        board->moveLeft = 20;
        ASSERT_TRUE(Settle()) << "move " << move << ": matching " << board->matching << ", destroying "
                              << board->destroyingItems << ", dropping " << board->droppingItems;
        EXPECT_FALSE(board->isPlayTween);
    }
}

// b b b along row 0 of the pattern, resolved by a run.
class LineOfThree : public ResolveTest {
protected:
    // Returns void, as ASSERT_EQ requires of the function it stands in. The run's first hits land
    // inside FindMatches, so callers can check the layers without stepping a frame.
    void MakeLine(nlohmann::json level) {
        Build(level);
        Put(0, 1, I::COOKIE_1);
        Put(0, 2, I::COOKIE_1);
        ASSERT_EQ(board->GetMatches(FIND_DIRECTION::NONE, 3).size(), 3u);
        board->lockSwap = true;
        board->FindMatches();
    }
};

// Entry 1 is cell (0, 1). The grass spreads along the destroyed line only: (0, 3) beyond its end
// and (1, 1) below it stay bare.
TEST_F(LineOfThree, GrassUnderThePieceInTheMiddleGrowsOnTheOtherTwo) {
    nlohmann::json level = PatternLevel(5);
    LayerData(level, "grass_layer")[1] = kGrass;
    MakeLine(level);
    EXPECT_TRUE(NodeAt(0, 0)->grass);
    EXPECT_TRUE(NodeAt(0, 2)->grass);
    EXPECT_FALSE(NodeAt(0, 3)->grass);
    EXPECT_FALSE(NodeAt(1, 1)->grass);
    ASSERT_TRUE(Settle());
}

TEST_F(LineOfThree, ACagedCookieLosesItsCageAndStays) {
    nlohmann::json level = PatternLevel(5);
    LayerData(level, "cage_layer")[1] = kCage;
    MakeLine(level);
    Item* caged = At(0, 1);
    EXPECT_FALSE(NodeAt(0, 1)->cage);
    EXPECT_EQ(Destroying(), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    // Three cells carry the flag but only two count, since the caged cookie is held back and not
    // destroyed.
    EXPECT_EQ(board->destroyingItems, 2);
    Frames(kDestroyed);
    EXPECT_EQ(At(0, 1), caged);
    EXPECT_FALSE(caged->destroying);
    ASSERT_TRUE(Settle());
}

// The box at (1, 0) lies under the first piece of the line and is hit when that piece goes. It has
// to be put down before FindMatches, so the line is built here by hand. The peak of 2 is the outer
// run plus the nested one.
TEST_F(LineOfThree, AnOpenedMagicBoxRunsANestedRunBeforeTheBoardIsReleased) {
    Build(PatternLevel(5));
    Put(1, 0, I::MagicBox_1);
    Put(0, 1, I::COOKIE_1);
    Put(0, 2, I::COOKIE_1);
    board->lockSwap = true;
    board->FindMatches();
    int most = 0;
    for (int f = 0; f < 3000 && board->matching > 0; ++f) {
        Frames(1);
        most = std::max(most, board->matching);
        if (board->matching > 0) {
            ASSERT_TRUE(board->lockSwap) << f;
        }
    }
    EXPECT_EQ(most, 2);
    EXPECT_EQ(At(1, 0)->type, I::MagicBox_1);
    ASSERT_TRUE(Settle());
}

TEST_F(LineOfThree, AFourLineLeavesItsBreakerAndTheRunEnds) {
    Build(PatternLevel(6));
    for (int j : {1, 2, 3})
        Put(0, j, I::COOKIE_1);
    // The pattern has a blue cookie here, which would make the line five long; another colour ends
    // it at four.
    Put(0, 4, I::COOKIE_6); // b b b b y g
    board->lockSwap = true;
    board->FindMatches();
    Frames(kDestroyed);
    // The leftmost piece of a cascade line of four becomes a column breaker of its colour.
    ASSERT_TRUE(At(0, 0));
    EXPECT_EQ(At(0, 0)->type, I::COOKIE_1_COLUMN_BREAKER);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(board->lockSwap);
}

} // namespace

namespace {

// One colour in play: every refill lines up again. The move's cascade is cut off after its bound
// with a logged error and the board goes back to the player.
TEST_F(ResolveTest, ACascadeThatCannotEndIsCutOffAndTheBoardRecoloured) {
    nlohmann::json level = LevelJson(4, 4);
    level["properties"]["cookies"] = "0,0,0,0,1,0";
    Build(level);
    // Has to exist before the run starts, so that the error logged during it is caught.
    LogCapture log;
    board->lockSwap = true;
    board->FindMatches();
    int frames = 0;
    // 20000 frames are 400 s of virtual time, room for all the waves; matching at 0 afterwards
    // shows that the run ended before the bound did.
    for (; frames < 20000 && board->matching > 0; ++frames)
        Frames(1);
    EXPECT_EQ(board->matching, 0);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_TRUE(log.Contains("[Board] level 7 still lines up after 50 waves of one move: new colours, the "
                             "cascade ends here"));
    EXPECT_EQ(board->dropTime, Board::kMaxCascadeWaves);
}

} // namespace
