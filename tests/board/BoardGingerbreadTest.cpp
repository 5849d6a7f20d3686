/*
 * Checks the life of gingerbread pieces over a move: each climbs a cell, escapes as a plain cookie
 * when nothing lies above, and new ones appear at the bottom of a marked column. The climb relies
 * on the board's search for the upper item, whose answer separates staying from escaping. Flags on
 * the board limit climbing and creation to once a move, and an escape also rules out creation in
 * that move. The creation tests set the skip counter to 2 first, which takes chance out of the
 * result.
 */
#include "ElementsFixture.hpp"

#include "board/Cage.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace cw;
using namespace cw::test;

namespace {

// Shared by most tests here. The cap of 2 leaves room for a creation with one gingerbread already
// present, and the 5 in the target is what `target1Left` starts from.
const Properties kGingerbread = {{"target_1", "11,5"},
                                               {"gingerbread", "1,1,1,1,1,1"},
                                               {"gingerbread_weight", "1,1,1,1,1,1"},
                                               {"gingerbread_max_on_board", "2"},
                                               {"gingerbread_generate_marker", "0"}};

class BoardGingerbread : public ElementsTest {
protected:
    // An empty cell counts as no cookie, since the piece is checked before it is asked for its
    // kind.
    bool IsPlainCookie(int i, int j) { return PieceAt(i, j) && PieceAt(i, j)->IsCookie(); }
};

// The three possible answers steer the climb: another piece is the one to change places with, the
// gingerbread itself means stay, and null means nothing is left above, so it escapes. A blocker
// right above gives the second answer, but the same blocker behind a hole gives the third.
TEST_F(BoardGingerbread, TheUpperItemIsTheNextMovablePieceAboveWalkingPastHoles) {
    struct Case {
        std::vector<std::string> column; // top to bottom, the gingerbread at the bottom
        int expectedRow;                 // row of the piece found; -1 for nothing
    };
    const std::vector<Case> cases = {
        {{"b", "n"}, 0},           // a cookie right above
        {{"C", "n"}, 1},           // blocked right above: the gingerbread itself
        {{"b", "#", "n"}, 0},      // past a hole
        {{"b", "v", "v", "n"}, 0}, // past pass-through cells
        {{"C", "#", "n"}, -1},     // blocked after a hole: nothing
        {{"#", "n"}, -1},          // only holes up to the top
        {{"n"}, -1},               // already at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.front() + "... " + std::to_string(c.column.size()));
        Make(c.column);
        const int bottom = static_cast<int>(c.column.size()) - 1;
        Item* upper = board->GetUpperItem(At(bottom, 0));
        if (c.expectedRow < 0)
            EXPECT_EQ(upper, nullptr);
        else
            EXPECT_EQ(upper, PieceAt(c.expectedRow, 0));
        Restart();
    }
}

// In the file case {b, n, n}, row 1 climbs first and leaves {n, b, n}, then row 2 climbs past the
// cookie to give {n, n, b}. Going from the bottom up, row 2 would find a gingerbread above it and
// stay behind.
TEST_F(BoardGingerbread, AfterAMoveEachGingerbreadClimbsOneRealCellOrStays) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"climbs past a cookie", {"b", "n"}, {"n", "b"}},
        {"climbs past a hole", {"b", "#", "n"}, {"n", "#", "b"}},
        {"stays under chocolate", {"C", "n"}, {"C", "n"}},
        {"stays under a gingerbread", {"C", "n", "n"}, {"C", "n", "n"}},
        // The top rows go first, so the lower gingerbread climbs behind the upper one.
        {"climbs in a file", {"b", "n", "n"}, {"n", "n", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWith(c.before, kGingerbread);
        // True means the step was carried out for this move, not that something climbed: the cases
        // that stay expect it too.
        EXPECT_TRUE(board->MoveGingerbread());
        Frames(15);
        EXPECT_EQ(Picture(), c.after);
        for (int i = 0; i < board->Rows(); ++i)
            if (Item* piece = PieceAt(i, 0)) {
                // The picture only shows which cell holds which piece, so the position on screen
                // is checked apart from it, once the tween has had time to end.
                const Vector3 cell = board->CellPosition(i, 0);
                EXPECT_NEAR(piece->gameObject()->Position().y, cell.y, 1e-3f) << i;
            }
        // Climbing or staying leaves creation open for this move; an escape is what closes it.
        EXPECT_FALSE(board->skipGenerateGingerbread);
        Restart();
    }
}

TEST_F(BoardGingerbread, AGingerbreadUnderRockCandyStays) {
    MakeWith({"b", "n"}, kGingerbread);
    PutKind(0, 0, ITEM_TYPE::ROCK_CANDY_3);
    // The pointer is kept so that the check after the wait proves the same piece is there, not a
    // new one of the same kind.
    Item* gingerbread = PieceAt(1, 0);
    EXPECT_TRUE(board->MoveGingerbread());
    Frames(15);
    EXPECT_EQ(PieceAt(1, 0), gingerbread);
    EXPECT_EQ(PieceAt(0, 0)->type, ITEM_TYPE::ROCK_CANDY_3);
}

TEST_F(BoardGingerbread, TheClimbIsAnExchangeTweenedInSwapTime) {
    MakeWith({"b", "n"}, kGingerbread);
    Item* cookie = PieceAt(0, 0);
    Item* gingerbread = PieceAt(1, 0);
    // No frame runs before the next checks: the nodes change hands at once and only the positions
    // follow over time. The climber takes the role of the touched piece and the cookie that of the
    // swapped one, as in a player's swap.
    board->MoveGingerbread();
    EXPECT_EQ(board->touchedItem.Get(), gingerbread);
    EXPECT_EQ(board->swappedItem.Get(), cookie);
    EXPECT_EQ(gingerbread->node.Get(), At(0, 0));
    EXPECT_EQ(cookie->node.Get(), At(1, 0));
    // The climber is drawn above the cookie while they cross, and drops back to order 0 when the
    // tween ends.
    EXPECT_EQ(gingerbread->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    Frames(5); // half of swapTime
    const float top = board->CellPosition(0, 0).y, bottom = board->CellPosition(1, 0).y;
    EXPECT_NEAR(gingerbread->gameObject()->Position().y, (top + bottom) / 2, 0.1f);
    // Eleven frames in total, one more than the ten that swapTime lasts.
    Frames(6);
    EXPECT_NEAR(gingerbread->gameObject()->Position().y, top, 1e-3f);
    EXPECT_EQ(gingerbread->GetComponent<SpriteRenderer>()->sortingOrder, 0);
}

TEST_F(BoardGingerbread, AtTheTopItEscapesAsAPlainCookieAndNoneIsCreatedThatMove) {
    struct Case {
        const char* name;
        std::vector<std::string> column;
    };
    const std::vector<Case> cases = {
        {"in row 0", {"n", "b"}},
        {"blocked after a hole", {"C", "#", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWith(c.column, kGingerbread);
        // The gingerbread is in row 0 in the first case and in row 2, below the hole, in the
        // second. It turns into a cookie in the cell where it stands.
        const int row = c.column.front() == "n" ? 0 : 2;
        board->skipGingerbreadCount = 2; // would create for sure
        EXPECT_TRUE(board->MoveGingerbread());
        EXPECT_TRUE(IsPlainCookie(row, 0));
        EXPECT_TRUE(board->skipGenerateGingerbread);
        EXPECT_EQ(board->target1Left, 5); // an escape counts toward nothing
        // The counter at 2 would force a creation, so the refusal comes from the flag raised by
        // the escape. The climb therefore has to run before the creation within a move.
        EXPECT_FALSE(board->GenerateGingerbread());
        EXPECT_TRUE(board->GingerbreadOnBoard().empty());
        Restart();
    }
}

TEST_F(BoardGingerbread, ACagedGingerbreadStays) {
    nlohmann::json level = LevelOf({"b", "n"});
    for (const auto& [key, value] : kGingerbread) level["properties"][key] = value;
    // Index 1 on a board one column wide is row 1, the gingerbread's own cell. The cage must be in
    // the level before the board is built, hence the longer way round than `MakeWith`.
    LayerData(level, "cage_layer")[1] = kCage;
    Build(level, {"b", "n"});
    EXPECT_TRUE(board->MoveGingerbread());
    Frames(15);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"b", "n"}));
}

TEST_F(BoardGingerbread, TheClimbHappensOncePerMoveAndOnlyForAGingerbreadTarget) {
    MakeWith({"b", "g", "n"}, kGingerbread);
    EXPECT_TRUE(board->MoveGingerbread());
    // The second call is refused even though the first climb has only begun. Had it run, the
    // gingerbread would have ended in row 0 instead of row 1.
    EXPECT_FALSE(board->MoveGingerbread());
    Frames(15);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"b", "n", "g"}));
    Restart();

    MakeWith({"b", "n"}, {});
    // Without the gingerbread properties the climb is refused outright, though a gingerbread is on
    // the board.
    EXPECT_FALSE(board->MoveGingerbread());
    EXPECT_EQ(Picture(), (std::vector<std::string>{"b", "n"}));
}

// A 3 x 3 board; the marked column is 0.
const std::vector<std::string> kField = {"bgr", "ryb", "bgy"};

TEST_F(BoardGingerbread, ACreationReplacesTheBottomCellOfAMarkedColumn) {
    MakeWith(kField, kGingerbread);
    // At 2 the next creation is certain. A creation sets the counter back to 0.
    board->skipGingerbreadCount = 2;
    EXPECT_TRUE(board->GenerateGingerbread());
    EXPECT_TRUE(PieceAt(2, 0)->IsGingerbread());
    EXPECT_EQ(board->skipGingerbreadCount, 0);
    EXPECT_TRUE(board->generatingGingerbread);
    EXPECT_EQ(board->GingerbreadOnBoard().size(), 1u);
    // Once a move.
    board->skipGingerbreadCount = 2;
    // One gingerbread is below the cap of 2 and the counter is at 2 again, so what refuses this
    // call is `generatingGingerbread`, still raised from the first.
    EXPECT_FALSE(board->GenerateGingerbread());
}

TEST_F(BoardGingerbread, NothingIsCreatedWhileARuleSaysNo) {
    struct Case {
        const char* name;
        std::function<void(ElementsTest&, Board&)> arrange;
    };
    const std::vector<Case> cases = {
        {"the cap is on the board",
         [](ElementsTest&, Board& b) {
             // Different gingerbread kinds count toward the same cap.
             b.GetNode(0, 1)->ChangeNodeItemToTargetType(ITEM_TYPE::GINGERBREAD_1, false);
             b.GetNode(0, 2)->ChangeNodeItemToTargetType(ITEM_TYPE::GINGERBREAD_2, false);
         }},
        {"the target is met", [](ElementsTest&, Board& b) { b.target1Left = 0; }},
        {"a pest is being created", [](ElementsTest&, Board& b) { b.generatingPest = true; }},
        {"one escaped this move", [](ElementsTest&, Board& b) { b.skipGenerateGingerbread = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWith(kField, kGingerbread);
        board->skipGingerbreadCount = 2;
        // Runs last, so the rule under test is the one thing standing against a creation that is
        // otherwise certain.
        c.arrange(*this, *board);
        EXPECT_FALSE(board->GenerateGingerbread());
        EXPECT_FALSE(PieceAt(2, 0)->IsGingerbread());
        Restart();
    }
}

TEST_F(BoardGingerbread, WithTheCapOfOneOnTheBoardNoneIsCreated) {
    Properties one = kGingerbread;
    one["gingerbread_max_on_board"] = "1";
    MakeWith(kField, one);
    PutKind(0, 2, ITEM_TYPE::GINGERBREAD_3);
    board->skipGingerbreadCount = 2;
    EXPECT_FALSE(board->GenerateGingerbread());
    EXPECT_EQ(board->GingerbreadOnBoard().size(), 1u);
}

TEST_F(BoardGingerbread, NoneIsCreatedUnderAGingerbreadButTheTurnCountsAsCreated) {
    MakeWith(kField, kGingerbread);
    PutKind(1, 0, ITEM_TYPE::GINGERBREAD_3);
    Item* bottom = PieceAt(2, 0);
    board->skipGingerbreadCount = 2;
    // True although no piece changed: the move counts as used for creation even when the chosen
    // cell cannot take a gingerbread.
    EXPECT_TRUE(board->GenerateGingerbread());
    EXPECT_EQ(PieceAt(2, 0), bottom);
    EXPECT_FALSE(bottom->CanChangeToGingerbread(bottom->type));
    EXPECT_FALSE(PieceAt(1, 0)->CanChangeToGingerbread(ITEM_TYPE::NONE));
}

TEST_F(BoardGingerbread, CreationSkipsAtMostTwoMovesInARow) {
    MakeWith(kField, kGingerbread);
    int skippedInARow = 0, created = 0, skipped = 0;
    for (int move = 0; move < 40; ++move) {
        // Stands in for the start of a new move, since the flag would otherwise refuse every call
        // after the first creation.
        board->generatingGingerbread = false;
        if (board->GenerateGingerbread()) {
            ++created;
            skippedInARow = 0;
            // Puts a plain cookie back, so that neither the cap nor a gingerbread already in the
            // cell affects the next round.
            At(2, 0)->ChangeNodeItemToTargetType(ITEM_TYPE::COOKIE_1, false);
        } else {
            ++skipped;
            ++skippedInARow;
            EXPECT_LE(skippedInARow, 2) << move;
            // The board's own counter follows the run of skips: one more for each refusal, and 0
            // after a creation.
            EXPECT_EQ(board->skipGingerbreadCount, skippedInARow);
        }
    }
    // With at most two skips in a row, 40 moves hold at least 13 creations. The lower bound on
    // skips shows that creation does not simply happen on every move.
    EXPECT_GT(created, 10);
    EXPECT_GT(skipped, 5);
}

} // namespace
