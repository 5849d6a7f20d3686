/*
 * Draws small boards as rows of letters, calls Drop and checks where each piece goes, by which
 * path and in what time. Drop assigns the target cells at once, so a piece is found on its new
 * cell in the same call, while its object travels there over the following frames. Until it lands,
 * it is flagged as dropping and counted in droppingItems. The tests therefore take piece pointers
 * before Drop, compare cells right after it, and then wait for the count to reach 0 before
 * checking positions.
 */
#include "BoardFixture.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class BoardDrop : public BoardTest {
protected:
    // Seconds of virtual time until every fall has ended (frames of 0.02 s); -1 when they never do.
    double SecondsToSettle() {
        // Gives up after 200 frames, 4 s. Counting starts at 1, so a finished fall returns at
        // least 0.02 and a result above 0 means that it ended.
        for (int frame = 1; frame <= 200; ++frame) {
            Frames(1);
            if (board->droppingItems == 0) return frame * 0.02;
        }
        return -1;
    }

    void ExpectAtCell(const Item* piece, int i, int j) {
        const Vector3 cell = board->CellPosition(i, j);
        EXPECT_NEAR(piece->gameObject()->Position().x, cell.x, 1e-3f);
        EXPECT_NEAR(piece->gameObject()->Position().y, cell.y, 1e-3f);
    }

    // Once the landing wobbles are over, every playable cell holds a piece resting on its cell.
    void ExpectSettledAndFull() {
        Frames(15);
        for (auto& node : board->nodes) {
            // Cells that cannot store a piece, such as the pass-through cell, must be empty; the
            // remaining checks would not apply to them.
            if (!node->CanStoreItem()) {
                EXPECT_FALSE(node->item) << node->i << "," << node->j;
                continue;
            }
            ASSERT_TRUE(node->item) << node->i << "," << node->j;
            EXPECT_FALSE(node->item->dropping);
            EXPECT_TRUE(node->item->dropPath.empty());
            EXPECT_EQ(node->item->gameObject()->Parent(), node->gameObject());
            ExpectAtCell(node->item.Get(), node->i, node->j);
        }
    }
};

TEST_F(BoardDrop, APieceAlreadyOnItsCellDoesNotFall) {
    Make({"rg", "bo"});
    Item* before = PieceAt(1, 1);
    board->Drop();
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_FALSE(before->dropping);
    EXPECT_EQ(PieceAt(1, 1), before);
}

// Three holes mean that everything falls three rows. The new piece for row 2 starts 0.96 above row
// 0 and the one for row 0 starts 2.88 above it, so all five land together after 0.3 s.
TEST_F(BoardDrop, PiecesFallIntoTheHolesAndNewOnesEnterStackedAboveTheColumn) {
    Make({"r", "g", "_", "_", "_"});
    Item* red = PieceAt(0, 0);
    Item* green = PieceAt(1, 0);
    board->Drop();
    EXPECT_EQ(PieceAt(3, 0), red);
    EXPECT_EQ(PieceAt(4, 0), green);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        Item* fresh = PieceAt(row, 0);
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(fresh->IsCookie());
        // The lowest new piece waits one pitch above row 0, the others above it in their order.
        const Vector3 start = board->CellPosition(0, 0) + Vector3(0, static_cast<float>(3 - row) * 0.96f, 0);
        EXPECT_NEAR(fresh->gameObject()->Position().y, start.y, 1e-3f);
    }
    EXPECT_EQ(board->droppingItems, 5);
    EXPECT_NEAR(SecondsToSettle(), 3 * 0.1, 0.03); // three rows each
    ExpectSettledAndFull();
}

TEST_F(BoardDrop, PiecesFallThroughAPassThroughCellAndNeverRestOnIt) {
    Make({"r", "v", "_"});
    Item* red = PieceAt(0, 0);
    board->Drop();
    EXPECT_EQ(PieceAt(2, 0), red);
    EXPECT_FALSE(At(1, 0)->item);
    ASSERT_TRUE(PieceAt(0, 0));
    EXPECT_NEAR(SecondsToSettle(), 2 * 0.1, 0.03);
    ExpectSettledAndFull();
}

// The diagonal step to (1, 1) takes 0.1 s, the same as one row straight down.
TEST_F(BoardDrop, AColumnUnderACellWithoutTileIsFilledOnlyBySlides) {
    Make({"r#g", "b_o"});
    Item* red = PieceAt(0, 0);
    board->Drop();
    EXPECT_EQ(PieceAt(1, 1), red);
    ASSERT_EQ(red->dropPath.size(), 2u);
    EXPECT_EQ(red->dropPath.front(), board->CellPosition(0, 0));
    EXPECT_EQ(red->dropPath.back(), board->CellPosition(1, 1));
    ASSERT_TRUE(PieceAt(0, 0)); // the column that gave the piece refilled in the same call
    EXPECT_NE(PieceAt(0, 0), red);
    EXPECT_NEAR(SecondsToSettle(), 0.1, 0.03);
    ExpectSettledAndFull();
}

struct SlideCase {
    const char* name;
    std::vector<std::string> picture;
    // Cell of the piece expected to slide into the hole at (1, 1).
    int sourceI, sourceJ;
};

TEST_F(BoardDrop, AHoleUnderABlockerTakesTheTopLeftPieceElseTheTopRight) {
    const SlideCase cases[] = {
        {"top-left movable", {"rCg", "b_o"}, 0, 0},
        {"top-left blocked", {"CCg", "b_o"}, 0, 2},
        {"top-left caged", {"rCg", "b_o"}, 0, 2},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        nlohmann::json level = LevelOf(c.picture);
        // The cage is chosen by the case's name, so renaming that case here or in the table alone
        // would drop it. Entry 0 is the top-left cell.
        if (std::string(c.name) == "top-left caged") LayerData(level, "cage_layer")[0] = kCage;
        Build(level, c.picture);
        Item* source = PieceAt(c.sourceI, c.sourceJ);
        Item* chocolate = PieceAt(0, 1);
        board->Drop();
        EXPECT_EQ(PieceAt(1, 1), source);
        EXPECT_EQ(PieceAt(0, 1), chocolate);
        EXPECT_EQ(SecondsToSettle() > 0, true);
        ExpectSettledAndFull();
    }
}

TEST_F(BoardDrop, ASlideThroughAnEmptyCellFollowsAThreePointPath) {
    Make({"rCg", "b_o", "o_b"});
    Item* red = PieceAt(0, 0);
    board->Drop();
    EXPECT_EQ(PieceAt(2, 1), red);
    EXPECT_EQ(red->dropPath, (std::vector<Vector3>{board->CellPosition(0, 0), board->CellPosition(1, 1),
                                                   board->CellPosition(2, 1)}));
    EXPECT_NEAR(SecondsToSettle(), 2 * 0.1, 0.03);
    ExpectSettledAndFull();
}

TEST_F(BoardDrop, APieceStillFallingKeepsItsFallWhenTheBoardDropsAgain) {
    Make({"r", "_", "_", "_"});
    Item* red = PieceAt(0, 0);
    board->Drop();
    const int falling = board->droppingItems;
    // 0.1 s into a fall of 0.3 s. The second Drop must neither count the piece again nor stop it.
    Frames(5);
    const float y = red->gameObject()->Position().y;
    board->Drop();
    EXPECT_TRUE(red->dropping);
    EXPECT_EQ(board->droppingItems, falling);
    Frames(1);
    EXPECT_LT(red->gameObject()->Position().y, y);
    EXPECT_GT(SecondsToSettle(), 0);
    ExpectSettledAndFull();
}

TEST_F(BoardDrop, APieceMovedOnWhileFallingGoesOnToItsNewCellWhenItLands) {
    Make({"r", "_", "g", "_"});
    Item* red = PieceAt(0, 0);
    board->Drop();
    EXPECT_EQ(PieceAt(2, 0), red);
    // Green needs 5 frames for its one row, so after 3 it is still in the air and counted. Its
    // flag is read before the object is destroyed.
    Frames(3);
    Item* green = PieceAt(3, 0);
    if (green->dropping) --board->droppingItems; // as a destruction gives a falling piece's count back
    At(3, 0)->item.Reset();
    world().DestroyImmediate(green->gameObject());
    board->Drop();
    EXPECT_EQ(PieceAt(3, 0), red);
    EXPECT_GT(SecondsToSettle(), 0);
    ExpectSettledAndFull();
}

// The wobble is not part of the fall: droppingItems is already 0 while the piece is still off its
// cell, 0.04 s after landing.
TEST_F(BoardDrop, ALandingPieceWobblesAndComesToRestOnItsCell) {
    Make({"r", "_"});
    Item* red = PieceAt(0, 0);
    board->Drop();
    ASSERT_GT(SecondsToSettle(), 0);
    Frames(2);
    const Vector3 cell = board->CellPosition(1, 0);
    const Vector3 at = red->gameObject()->Position();
    EXPECT_GT(std::abs(at.x - cell.x) + std::abs(at.y - cell.y), 0.0f);
    EXPECT_LE(std::abs(at.x - cell.x), 0.1f);
    ExpectSettledAndFull();
}

} // namespace
