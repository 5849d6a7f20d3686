/*
 * Tests how collectibles and marshmallows enter the board, are counted, and leave through marked
 * exits. Level properties given as text set the targets, caps and markers. Tests of chance refill
 * an emptied board many times and check limits that hold in each pass, or a wide range for the
 * total. The exit tests call CollectCollectible directly, or run a whole move when the timing of
 * the waves matters.
 */
#include "ElementsFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cw;
using namespace cw::test;

namespace {

class BoardCollectibles : public ElementsTest {};

// A 4 x 3 board of cookies in no line.
const std::vector<std::string> kBoard = {"bgry", "rybg", "bgry"};

TEST_F(BoardCollectibles, TheSpawnListHoldsWhatTheTargetsStillMissUpToTheCap) {
    struct Case {
        const char* name;
        Properties properties;
        std::vector<ITEM_TYPE> onBoard;
        std::vector<ITEM_TYPE> expected;
    };
    const ITEM_TYPE c3 = ITEM_TYPE::COLLECTIBLE_3, c4 = ITEM_TYPE::COLLECTIBLE_4;
    // In "5,2,3" the 2 is how many are wanted and the 3 is the collectible's number. With one
    // already on the board, one more is listed. A reached cap gives an empty list whatever is
    // still wanted, and so does a missing cap.
    const std::vector<Case> cases = {
        {"cap reached", {{"target_1", "5,4,3"}, {"collectible_max_on_board", "2"}}, {c3, c4}, {}},
        {"one of two on the board", {{"target_1", "5,2,3"}, {"collectible_max_on_board", "5"}}, {c3}, {c3}},
        {"two slots", {{"target_1", "5,2,3"}, {"target_2", "5,3,4"}, {"collectible_max_on_board", "9"}}, {},
         {c3, c3, c4, c4, c4}},
        {"enough on the board", {{"target_1", "5,1,3"}, {"collectible_max_on_board", "5"}}, {c3}, {}},
        {"no cap given", {{"target_1", "5,2,3"}}, {}, {}},
        {"no collectible target", {{"collectible_max_on_board", "5"}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWith(kBoard, c.properties);
        // The pieces go side by side into row 0, so a case can have at most four.
        for (size_t k = 0; k < c.onBoard.size(); ++k) PutKind(0, static_cast<int>(k), c.onBoard[k]);
        EXPECT_EQ(board->CheckGenerateCollectible(), c.expected);
        Restart();
    }
}

TEST_F(BoardCollectibles, CollectiblesEnterOnlyInRowZeroOfTheMarkedColumns) {
    // Target and cap are both 50, far above what two rows can hold, so the column markers alone
    // decide where collectibles enter.
    MakeWith({"____", "____"}, {{"target_1", "5,50,3"},
                                {"collectible_max_on_board", "50"},
                                {"collectible_generate_marker", "1,3"}});
    int entered = 0;
    for (int pass = 0; pass < 40; ++pass) {
        board->GenerateNewItems(true, Vector3());
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) {
                Item* piece = PieceAt(i, j);
                ASSERT_TRUE(piece);
                if (!piece->IsCollectible()) continue;
                ++entered;
                EXPECT_EQ(i, 0);
                EXPECT_TRUE(j == 1 || j == 3) << j;
                EXPECT_EQ(piece->type, ITEM_TYPE::COLLECTIBLE_3);
            }
        // Emptying the board gives the next pass the same start and keeps collectibles from adding
        // up to the cap.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) Put(i, j, '_');
    }
    // Half of the eighty marked entries, give or take the draw.
    EXPECT_GT(entered, 25);
    // Two marked columns over 40 passes give 80 chances and about 40 expected, so 26 to 54 is
    // accepted.
    EXPECT_LT(entered, 55);
}

TEST_F(BoardCollectibles, NoCollectibleEntersOnceTheCapIsOnTheBoard) {
    MakeWith({"____", "bgry"}, {{"target_1", "5,9,3"}, {"collectible_max_on_board", "1"}});
    // The one collectible allowed already lies in the bottom row. The target of 9 still wants
    // more, so it is the cap that must stop them.
    PutKind(1, 0, ITEM_TYPE::COLLECTIBLE_3);
    for (int pass = 0; pass < 20; ++pass) {
        board->GenerateNewItems(true, Vector3());
        EXPECT_EQ(board->CollectibleOnBoard(0), 1);
        for (int j = 0; j < 4; ++j) Put(0, j, '_');
    }
}

TEST_F(BoardCollectibles, CountsOnTheBoardByNumber) {
    MakeWith(kBoard, {});
    PutKind(0, 0, ITEM_TYPE::COLLECTIBLE_3);
    PutKind(0, 1, ITEM_TYPE::COLLECTIBLE_3);
    PutKind(0, 2, ITEM_TYPE::COLLECTIBLE_20);
    PutKind(1, 0, ITEM_TYPE::MARSHMALLOW);
    // Number 0 counts collectibles of every number, here 2 + 1. The marshmallow is not among them.
    EXPECT_EQ(board->CollectibleOnBoard(0), 3);
    EXPECT_EQ(board->CollectibleOnBoard(3), 2);
    EXPECT_EQ(board->CollectibleOnBoard(20), 1);
    EXPECT_EQ(board->CollectibleOnBoard(4), 0);
    EXPECT_EQ(board->MarshmallowOnBoard(), 1);
    EXPECT_EQ(Board::ColorToCollectible(1), ITEM_TYPE::COLLECTIBLE_1);
    EXPECT_EQ(Board::ColorToCollectible(20), ITEM_TYPE::COLLECTIBLE_20);
    // Numbers 1 to 20 have a collectible, and those just outside the range give NONE.
    EXPECT_EQ(Board::ColorToCollectible(21), ITEM_TYPE::NONE);
    EXPECT_EQ(Board::ColorToCollectible(0), ITEM_TYPE::NONE);
}

TEST_F(BoardCollectibles, MarshmallowsEnterWhileTheTargetAndItsAllowanceNeedThem) {
    struct Case {
        const char* name;
        Properties properties;
        int onBoard;
        bool expected;
    };
    // Marshmallows may enter while fewer are on the board than target plus allowance: 3 of 3 + 1
    // still lets one in. Two slots wanting 1 and 2 make 3 together. Without a target the allowance
    // alone brings none.
    const std::vector<Case> cases = {
        {"fewer than the target", {{"target_1", "3,3"}}, 2, true},
        {"as many as the target", {{"target_1", "3,3"}}, 3, false},
        {"the allowance on top", {{"target_1", "3,3"}, {"marshmallow_more_than_target", "1"}}, 3, true},
        {"two slots add up", {{"target_1", "3,1"}, {"target_2", "3,2"}}, 2, true},
        {"no marshmallow target", {{"marshmallow_more_than_target", "4"}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWith(kBoard, c.properties);
        for (int k = 0; k < c.onBoard; ++k) PutKind(0, k, ITEM_TYPE::MARSHMALLOW);
        EXPECT_EQ(board->CheckGenerateMarshmallow(), c.expected);
        Restart();
    }
}

TEST_F(BoardCollectibles, OneRefillPassBringsAtMostOneMarshmallow) {
    int passesWithOne = 0;
    MakeWith({"____", "____", "____"}, {{"target_1", "3,30"}});
    for (int pass = 0; pass < 20; ++pass) {
        board->GenerateNewItems(true, Vector3());
        const int made = board->MarshmallowOnBoard();
        EXPECT_LE(made, 1);
        // `made` is 0 or 1 here, so the sum counts the passes that brought a marshmallow.
        passesWithOne += made;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) Put(i, j, '_');
    }
    EXPECT_GT(passesWithOne, 10);
}

// Exits: the bottom cell of column 0, and the cell numbered 6 (row 1, column 2). A second target that
// stays open keeps the level from being won when both collectibles are in.
const Properties kExits = {{"target_1", "5,2,12"},
                           {"target_2", "2,99,1"},
                           {"collectible_max_on_board", "2"},
                           {"collectible_collect_marker", "0"},
                           {"collectible_collect_node_marker", "6"}};

TEST_F(BoardCollectibles, TwoCollectiblesAtExitsAreTakenInSuccessiveWavesInNodeOrder) {
    MakeWith({"bgry", "rbKg", "Kgry"}, kExits);
    // Node numbers run row by row over four columns: 1 x 4 + 2 = 6 and 2 x 4 + 0 = 8. Handles are
    // used because they turn empty when the pieces are destroyed.
    const Handle<Item> first(PieceAt(1, 2));  // node 6
    const Handle<Item> second(PieceAt(2, 0)); // node 8
    StartMove();
    // -1 means not gone yet, so the loop notes just the first frame at which each handle is empty.
    double firstGone = -1, secondGone = -1;
    // Ends when the board has settled, or after 3000 frames of 0.02 seconds, a minute of game
    // time.
    for (int f = 1; f <= 3000 && !Settled(); ++f) {
        Frames(1);
        if (firstGone < 0 && !first) firstGone = f * 0.02;
        if (secondGone < 0 && !second) secondGone = f * 0.02;
        // One at a time: the second is still whole while the first goes.
        if (first && first->destroying) {
            EXPECT_FALSE(second && second->destroying);
        }
    }
    ASSERT_TRUE(Settled());
    ASSERT_GT(firstGone, 0);
    ASSERT_GT(secondGone, 0);
    // The second wave starts only after the first has shrunk away and the board has refilled.
    EXPECT_GE(secondGone - firstGone, configure->destroyTime);
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(board->CollectibleOnBoard(0), 0);
    EXPECT_GE(board->dropTime, 3);
}

TEST_F(BoardCollectibles, CollectiblesOffTheExitsOrNotNeededStay) {
    MakeWith({"bgry", "rbgg", "bKry"}, kExits);
    // Bottom row, but column 1 is no exit; a number the target does not want on an exit.
    PutKind(1, 2, ITEM_TYPE::COLLECTIBLE_5);
    EXPECT_FALSE(board->CollectCollectible());
    EXPECT_EQ(board->target1Left, 2);
    EXPECT_EQ(PieceAt(2, 1)->type, ITEM_TYPE::COLLECTIBLE_12);
    EXPECT_EQ(PieceAt(1, 2)->type, ITEM_TYPE::COLLECTIBLE_5);
}

TEST_F(BoardCollectibles, ACompletedSlotTakesNoMore) {
    MakeWith({"bgry", "rbKg", "Kgry"}, kExits);
    // With one left to collect, node 6 fills the slot and node 8 must stay, although it lies on an
    // exit as well.
    board->target1Left = 1;
    EXPECT_TRUE(board->CollectCollectible());
    // The count drops as soon as the piece is taken, before any frame has run, which is why the
    // second call already finds the slot full.
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_TRUE(PieceAt(1, 2)->destroying);
    EXPECT_FALSE(board->CollectCollectible());
    EXPECT_FALSE(PieceAt(2, 0)->destroying);
    EXPECT_EQ(world().Find("Flying Collectible")->renderLayer, "On Top UI");
}

TEST_F(BoardCollectibles, ACagedCollectibleOnAnExitWaitsToBeFreedAndCountsOnce) {
    nlohmann::json level = LevelOf(kBoard);
    for (const auto& [key, value] : kExits) level["properties"][key] = value;
    // Cell 8 is (2, 0), the bottom of column 0 and an exit. The cage is written into the level
    // before the board is built from it.
    LayerData(level, "cage_layer")[8] = kCage;
    Build(level, {"bgry", "rbgg", "Kbry"});
    EXPECT_FALSE(board->CollectCollectible());
    // The caged collectible is not counted while it waits, and the cage itself stays.
    EXPECT_EQ(board->target1Left, 2);
    EXPECT_TRUE(At(2, 0)->cage);
}

TEST_F(BoardCollectibles, TheExitBoxesStandUnderTheMarkedCells) {
    MakeWith(kBoard, kExits);
    int boxes = 0;
    for (const auto& node : board->nodes)
        for (int k = 0; k < node->gameObject()->ChildCount(); ++k)
            if (node->gameObject()->GetChild(k)->name == "Box") {
                ++boxes;
                // Column marker 0 means the lowest cell of that column, (2, 0), while node marker
                // 6 names its cell directly.
                EXPECT_TRUE((node->i == 2 && node->j == 0) || node->OrderOnBoard() == 6);
            }
    EXPECT_EQ(boxes, 2);
}

} // namespace
