/*
 * Drives swaps from the pointer to the settled board. Injected drags reach a piece, which picks a
 * neighbour from the drag's direction; the board then holds the pair as touched and swapped item,
 * locks further swaps, and either keeps the exchange or slides it back. Most tests draw a small
 * board, drag one cell and compare pieces, moves left and flags afterwards. A few call the
 * direction, fence and tutorial rules directly, and the last one sets the board's state by hand.
 */
#include "BoardFixture.hpp"

#include "board/Fence.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/input/InputInjector.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;
using I = ITEM_TYPE;
using D = SWAP_DIRECTION;

namespace {

class BoardInput : public BoardTest {
protected:
    // The base fixture is already constructed here, so `app` and `clock` can be used to set up the
    // members.
    BoardInput()
        : presentation(Presentation::Open(*app, PresentationOptions::Headless(1080, 1920), nullptr)) {}
    // Closes the presentation in the destructor body, while `input` and everything in the base
    // fixture are still alive.
    ~BoardInput() override { presentation.reset(); }

    // Drags the piece of (i, j) by `by` world units over a few frames and lets go.
    void DragCell(int i, int j, Vector3 by) {
        // `by` is the finger's own movement, the opposite sign of the delta that `SwapDirection`
        // takes.
        const Vector3 from = board->CellPosition(i, j);
        input.DragWorld(from, from + by, 4);
    }
    // Steps until the board takes touches again (every swap, slide back and cascade has ended).
    void Settle() {
        // If no swap has started, this condition already holds, so settling alone does not prove
        // that a drag was accepted. A timeout here ends only this helper, not the test that called
        // it.
        ASSERT_TRUE(clock.RunUntil([this] { return !board->lockSwap && board->droppingItems == 0; }, 10));
        Frames(20);
    }

    std::unique_ptr<Presentation> presentation;
    InputInjector input{clock};
};

// Rows count downwards while y grows upwards. A finger moving down gives a positive y delta and
// picks row 2 from row 1.
struct DirectionCase {
    const char* name;
    Vector3 delta;          // start minus current, as a drag measures it
    int partnerI, partnerJ; // -1: no swap
    bool dragGoesOn;
};

// The longer axis decides: (-0.3, 0.2) goes sideways. Two kinds of refusal differ in what follows:
// a drag that is too short stays open and may still grow, while an exact diagonal ends it.
TEST_F(BoardInput, ADragLongerThanATenthOfACellPicksTheNeighbourAgainstItsDelta) {
    const DirectionCase cases[] = {
        {"a tenth of a cell is not enough", {0.1f, 0, 0}, -1, -1, true},
        {"finger to the right", {-0.11f, 0, 0}, 1, 2, false},
        {"finger to the left", {0.11f, 0, 0}, 1, 0, false},
        {"finger down", {0, 0.11f, 0}, 2, 1, false},
        {"finger up", {0, -0.11f, 0}, 0, 1, false},
        {"mostly sideways", {-0.3f, 0.2f, 0}, 1, 2, false},
        {"exactly diagonal", {0.2f, 0.2f, 0}, -1, -1, false},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Make({"bgb", "ogo", "byb"});
        Item* piece = PieceAt(1, 1);
        // The drag is opened by hand and the delta passed straight in, so the rule is tested
        // without pointer or frames.
        piece->drag = true;
        piece->SwapDirection(c.delta);
        if (c.partnerI < 0) {
            EXPECT_FALSE(piece->swapItem);
            EXPECT_FALSE(board->touchedItem);
            EXPECT_EQ(piece->drag, c.dragGoesOn);
            continue;
        }
        EXPECT_EQ(piece->swapItem.Get(), PieceAt(c.partnerI, c.partnerJ));
        EXPECT_EQ(board->touchedItem.Get(), piece);
        EXPECT_EQ(board->swappedItem.Get(), PieceAt(c.partnerI, c.partnerJ));
        // Choosing a partner does not end the drag. The flag is still up here and has dropped by
        // the time a move is counted.
        EXPECT_TRUE(piece->drag);
    }
}

struct BlockedCase {
    const char* name;
    std::vector<std::string> picture;
    const char* layer; // a layer put on the cell right of (1, 1), or nullptr
    int gid;
    Vector3 drag;
};

TEST_F(BoardInput, DraggingTowardsNothingMovableEndsTheDragWithoutAMove) {
    const BlockedCase cases[] = {
        {"an empty cell", {"bgb", "og_", "byb"}, nullptr, 0, {0.5f, 0, 0}},
        {"a cell without tile", {"bgb", "og#", "byb"}, nullptr, 0, {0.5f, 0, 0}},
        {"outside the board", {"bgb", "ogo", "byb"}, nullptr, 0, {0, 0, 0}},
        {"a chocolate", {"bgb", "ogC", "byb"}, nullptr, 0, {0.5f, 0, 0}},
        {"a caged piece", {"bgb", "ogo", "byb"}, "cage_layer", kCage, {0.5f, 0, 0}},
        {"a frozen piece", {"bgb", "ogo", "byb"}, "freeze_layer", kFreeze1, {0.5f, 0, 0}},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        nlohmann::json level = LevelOf(c.picture);
        // Cell 5 is row 1, column 2 on a board three wide, the neighbour the drag heads for.
        if (c.layer) LayerData(level, c.layer)[5] = c.gid;
        Build(level, c.picture);
        const int moves = board->moveLeft;
        // A zero drag in the table marks the edge case; it is replaced below by a real drag from
        // column 2.
        const bool edge = c.drag == Vector3();
        // At the edge, drag the right column's piece further right, off the board.
        const int j = edge ? 2 : 1;
        Item* piece = PieceAt(1, j);
        DragCell(1, j, edge ? Vector3(0.5f, 0, 0) : c.drag);
        Frames(20);
        EXPECT_EQ(PieceAt(1, j), piece);
        EXPECT_FALSE(piece->drag);
        // No touched item, no lock and no move spent: the swap was refused before it began, rather
        // than made and undone.
        EXPECT_FALSE(board->touchedItem);
        EXPECT_FALSE(board->lockSwap);
        EXPECT_EQ(board->moveLeft, moves);
    }
}

// A fence belongs to one side of one cell, but it blocks the border that two cells share. The top
// of cell 4 and the bottom of cell 1 are the same border, so either blocks the swap up. The top of
// cell 1 lies beyond the target and blocks nothing.
struct FenceCase {
    const char* name;
    int cell; // order number of the fenced cell on a 3 x 3 board
    int gid;
    D direction; // of the piece in the middle
    bool blocked;
};

TEST_F(BoardInput, FencesBlockSwapsAcrossTheSideTheyStandOn) {
    const FenceCase cases[] = {
        {"top fence of the piece, swap up", 4, kFenceTop, D::TOP, true},
        {"bottom fence of the piece above, swap up", 1, kFenceBottom, D::TOP, true},
        {"left fence of the piece, swap left", 4, kFenceLeft, D::LEFT, true},
        {"right fence of the piece to the left, swap left", 3, kFenceRight, D::LEFT, true},
        {"top fence of the piece, swap right", 4, kFenceTop, D::RIGHT, false},
        {"top fence of the piece above, swap up", 1, kFenceTop, D::TOP, false},
    };
    for (const FenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        nlohmann::json level = LevelOf({"bgb", "ogo", "byb"});
        LayerData(level, "fence_layer")[size_t(c.cell)] = c.gid;
        Build(level, {"bgb", "ogo", "byb"});
        Node* middle = At(1, 1);
        Node* target = c.direction == D::TOP ? At(0, 1) : c.direction == D::LEFT ? At(1, 0) : At(1, 2);
        // The rule is asked directly first, then the same swap is tried with a real drag, which
        // must agree with it.
        EXPECT_EQ(PieceAt(1, 1)->FenceInTwoItems(c.direction, middle, target), c.blocked);
        const Vector3 drag = c.direction == D::TOP    ? Vector3(0, 0.5f, 0)
                             : c.direction == D::LEFT ? Vector3(-0.5f, 0, 0)
                                                      : Vector3(0.5f, 0, 0);
        DragCell(1, 1, drag);
        EXPECT_EQ(static_cast<bool>(board->touchedItem), !c.blocked);
    }
}

// Level, step, cell and direction all count. In level 2, cell 9 downwards is refused in step 1 and
// accepted in step 2, and cell 1 goes down but not right.
TEST_F(BoardInput, TutorialStepsAcceptOnlyTheirListedSwaps) {
    struct Case {
        int level, step, cell;
        D direction;
        bool accepted;
    } cases[] = {
        {2, 1, 1, D::BOTTOM, true},   {2, 1, 8, D::TOP, true},    {2, 1, 1, D::RIGHT, false},
        {2, 1, 9, D::BOTTOM, false},  {2, 2, 9, D::BOTTOM, true}, {1, 2, 17, D::TOP, true},
        {4, 2, 41, D::RIGHT, true},   {4, 2, 41, D::LEFT, false}, {141, 1, 46, D::LEFT, true},
        {141, 1, 45, D::LEFT, false}, {1, 1, 0, D::RIGHT, true},  {6, 1, 3, D::TOP, true},
        {3, 0, 5, D::LEFT, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Item::HelpSwapAccepted(c.level, c.step, c.cell, c.direction), c.accepted)
            << c.level << " step " << c.step << " cell " << c.cell;
}

TEST_F(BoardInput, ASwapThatMakesNothingSlidesBackAndCostsNoMove) {
    Make({"bgb", "ogo", "byb"});
    Item* a = PieceAt(1, 1);
    Item* b = PieceAt(1, 2);
    const int moves = board->moveLeft;
    DragCell(1, 1, {0.5f, 0, 0});
    // The lock is up as soon as the drag ends, because the pieces are still on their way.
    EXPECT_TRUE(board->lockSwap);
    Settle();
    EXPECT_EQ(board->moveLeft, moves);
    EXPECT_EQ(PieceAt(1, 1), a);
    EXPECT_EQ(PieceAt(1, 2), b);
    // Sliding back also has to restore the hierarchy: the piece must hang under its own node
    // again, not just look right on screen.
    EXPECT_EQ(a->gameObject()->Parent(), At(1, 1)->gameObject());
    EXPECT_EQ(a->gameObject()->Position(), board->CellPosition(1, 1));
    EXPECT_NEAR(b->gameObject()->Position().x, board->CellPosition(1, 2).x, 1e-4f);
    EXPECT_FALSE(a->drag);
    EXPECT_FALSE(a->swapItem);
}

TEST_F(BoardInput, WithoutTheSwapCheckASwapThatMakesNothingStandsAndCostsAMove) {
    Make({"bgb", "ogo", "byb"});
    // The same swap as in the previous test, but with the check off it is not undone, so pieces,
    // nodes and the move count all have to change.
    configure->checkSwap = false;
    Item* a = PieceAt(1, 1);
    Item* b = PieceAt(1, 2);
    const int moves = board->moveLeft;
    DragCell(1, 1, {0.5f, 0, 0});
    Settle();
    EXPECT_EQ(board->moveLeft, moves - 1);
    EXPECT_EQ(PieceAt(1, 2), a);
    EXPECT_EQ(PieceAt(1, 1), b);
    EXPECT_EQ(a->node.Get(), At(1, 2));
    EXPECT_EQ(b->node.Get(), At(1, 1));
}

struct LineCase {
    const char* name;
    std::vector<std::string> picture;
    int i, j;
    Vector3 drag;
    I mark; // what the moved piece carries when its move is counted
};

// In each case the moved red piece completes a row. Both fours are horizontal, so it is the
// direction of the swap, not that of the line, that chooses the breaker: sideways gives a row
// breaker, upwards a column breaker. Five in line gives a rainbow either way it is split, here two
// reds on each side of the gap.
TEST_F(BoardInput, ASwapThatMakesALineIsAMoveAndMarksTheSwapsSpecial) {
    const LineCase cases[] = {
        {"three: no mark", {"bgrb", "rrgo", "gbog"}, 0, 2, {0, -0.5f, 0}, I::NONE},
        {"four by a sideways swap: row breaker",
         {"rrrgr", "gbobg"},
         0,
         4,
         {-0.5f, 0, 0},
         I::COOKIE_5_ROW_BREAKER},
        {"four by an upward swap: column breaker",
         {"rrgr", "boro"},
         1,
         2,
         {0, 0.5f, 0},
         I::COOKIE_5_COLUMN_BREAKER},
        {"five: rainbow", {"rrgrr", "bgrgb"}, 1, 2, {0, 0.5f, 0}, I::COOKIE_RAINBOW},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Make(c.picture);
        Item* moved = PieceAt(c.i, c.j);
        Handle<Item> movedHandle(moved);
        const int moves = board->moveLeft;
        DragCell(c.i, c.j, c.drag);
        // The mark has to be read at the moment the move is counted, before the match can destroy
        // the piece. The handle is checked first because the raw pointer would not show that the
        // piece is gone.
        ASSERT_TRUE(clock.RunUntil([&] { return board->moveLeft == moves - 1; }, 2));
        ASSERT_TRUE(movedHandle);
        EXPECT_EQ(moved->next, c.mark);
        EXPECT_FALSE(moved->drag);
        Settle();
        // Still one move after the cascade: lines made by falling pieces cost nothing more, and
        // none may be left standing.
        EXPECT_EQ(board->moveLeft, moves - 1);
        EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    }
}

TEST_F(BoardInput, TwoBreakersAlwaysSwapAndCostAMove) {
    Make({"bgb", "o=|", "byb"});
    const int moves = board->moveLeft;
    // Neither breaker ends up in a line, so the pair itself is what makes the swap count.
    DragCell(1, 1, {0.5f, 0, 0});
    ASSERT_TRUE(clock.RunUntil([&] { return board->moveLeft == moves - 1; }, 2));
    Settle();
    EXPECT_EQ(board->moveLeft, moves - 1);
}

TEST_F(BoardInput, ARainbowAndAGingerbreadAreNoSpecialPair) {
    Make({"bgb", "oWn", "byb"});
    Item* rainbow = PieceAt(1, 1);
    const int moves = board->moveLeft;
    DragCell(1, 1, {0.5f, 0, 0});
    Settle();
    // The pair is treated like an ordinary swap without a line: it slides back and costs nothing.
    EXPECT_EQ(board->moveLeft, moves);
    EXPECT_EQ(PieceAt(1, 1), rainbow);
}

TEST_F(BoardInput, ASwapRightAfterALandingEndsWithBothPiecesOnTheirCells) {
    Make({"bgb", "o_o", "byb"});
    configure->checkSwap = false;
    board->Drop();
    // The drag starts right when the dropping count reaches 0, with no spare frames, so anything
    // left of the landing overlaps with the swap.
    ASSERT_TRUE(clock.RunUntil([this] { return board->droppingItems == 0; }, 2));
    Item* landed = PieceAt(1, 1);
    Item* mover = PieceAt(1, 0);
    DragCell(1, 0, {0.5f, 0, 0});
    Settle();
    ASSERT_EQ(PieceAt(1, 1), mover);
    // Both pieces are checked, since a leftover landing movement could pull either one off its new
    // cell.
    for (auto [piece, j] : {std::pair{mover, 1}, std::pair{landed, 0}}) {
        EXPECT_NEAR(piece->gameObject()->Position().x, board->CellPosition(1, j).x, 1e-4f);
        EXPECT_NEAR(piece->gameObject()->Position().y, board->CellPosition(1, j).y, 1e-4f);
    }
}

// The picture and drag are those of the three-in-line case above, a swap that would normally be
// accepted. So whatever stops it is the one condition each variant sets.
TEST_F(BoardInput, TouchesAreIgnoredWithoutMovesWhileSwallowedAndWhileLocked) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        Restart();
        Make({"bgrb", "rrgo", "gbog"});
        if (variant == 0) board->moveLeft = 0;
        if (variant == 1) configure->touchIsSwallowed = true;
        if (variant == 2) board->lockSwap = true;
        Item* piece = PieceAt(0, 2);
        DragCell(0, 2, {0, -0.5f, 0});
        // A fixed wait, because `Settle` would wait for the lock that the last variant raises
        // itself.
        Frames(20);
        EXPECT_FALSE(board->touchedItem);
        EXPECT_EQ(PieceAt(0, 2), piece);
    }
}

TEST_F(BoardInput, AReleaseOverAnotherCellEndsThePressedPiecesDrag) {
    Make({"bgb", "ogo", "byb"});
    Item* piece = PieceAt(1, 1);
    // Press near the right edge of the cell and let go just across it, too short a drag to swap.
    const Vector3 from = board->CellPosition(1, 1) + Vector3(0.45f, 0, 0);
    // The cell reaches 0.48 from its centre. The press is at 0.45 and the release at 0.51, so the
    // finger ends over the right neighbour after moving only 0.06, below the swap threshold.
    input.DragWorld(from, from + Vector3(0.06f, 0, 0), 2);
    EXPECT_FALSE(piece->drag);
    // The pointer moving on without a touch swaps nothing.
    input.PointerMove(InputInjector::WorldToScreen(from + Vector3(0.6f, 0, 0)));
    // The pointer is now 0.6 from the press, far enough for a swap if the drag were still open.
    Frames(3);
    EXPECT_FALSE(board->touchedItem);
}

TEST_F(BoardInput, DestroyingItemsHandsBackToTheSwapWaitOnceEverythingHasSettled) {
    Make({"bgb", "ogo", "byb"});
    board->state = GAME_STATE::DESTROYING_ITEMS;
    // The counter is set by hand with nothing really being destroyed. While it is above 0 the
    // state must hold; once it is 0, one frame is enough to return to waiting.
    board->destroyingItems = 1;
    Frames(1);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    board->destroyingItems = 0;
    Frames(1);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

} // namespace
