/*
 * Checks how lines are found on a painted board, which special each shape marks, and that freshly
 * generated boards start without lines. FindMatches collects the line through one piece,
 * GetMatches gathers those of the whole board, and HasMatches only answers whether there is one.
 * The marking functions take these lists and write the coming kind into a piece's next, leaving
 * its type alone. The results depend on the order of pieces inside a line, so the expected cells
 * are compared in order.
 */
#include "BoardFixture.hpp"

#include "board/Cage.hpp"
#include "board/Freeze.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <utility>

using namespace cw;
using namespace cw::test;
using I = ITEM_TYPE;
using Cell = std::pair<int, int>;

namespace {

class BoardMatches : public BoardTest {
protected:
    // Keeps the order of the line, so comparing two results also checks the order of collection.
    // Each piece must still sit on a node.
    std::vector<Cell> Cells(const MatchList& line) {
        std::vector<Cell> cells;
        for (const auto& h : line)
            cells.emplace_back(h->node->i, h->node->j);
        return cells;
    }

    // The marking the resolution of lines applies, line by line in scan order.
    void MarkLines() {
        const auto lines = board->GetMatches(FIND_DIRECTION::NONE, 3);
        for (const MatchList& line : lines) {
            // A lone line of three is listed three times, once from each piece, so more than three
            // entries mean that another line exists and the two may cross. An L gives five
            // entries: three for its row and two for its column, as the corner reports only the
            // row.
            if (line.size() == 3 && lines.size() > 3)
                board->SetBombBreakerOrXBreakerCombine(board->GetMatches(FIND_DIRECTION::ROW, 3));
            else if (line.size() == 4)
                board->SetColRowBreakerCombine(line);
            else if (line.size() >= 5)
                board->SetRainbowCombine(line);
        }
    }
};

struct CollectCase {
    const char* name;
    std::vector<std::string> picture;
    Cell start;
    FIND_DIRECTION direction;
    std::vector<Cell> expected; // empty: no line
};

// The start comes first, then the pieces to its left or above it going outwards, then those to its
// right or below. In grrrrg from (0, 2) that gives columns 2, 1, 3, 4. With NONE a row that is
// long enough wins over a column through the same piece, and the column is reported only when the
// row is too short.
TEST_F(BoardMatches, LinesAreCollectedFromTheStartOutwardsLeftOrUpFirst) {
    const CollectCase cases[] = {
        {"row from its middle",
         {"grrrrg", "bgbgbg"},
         {0, 2},
         FIND_DIRECTION::NONE,
         {{0, 2}, {0, 1}, {0, 3}, {0, 4}}},
        {"row from its right end",
         {"grrrbg", "bgbgbg"},
         {0, 3},
         FIND_DIRECTION::ROW,
         {{0, 3}, {0, 2}, {0, 1}}},
        {"column from its middle",
         {"rb", "rg", "rb", "gg"},
         {1, 0},
         FIND_DIRECTION::NONE,
         {{1, 0}, {0, 0}, {2, 0}}},
        {"column asked along the row", {"rb", "rg", "rb", "gg"}, {1, 0}, FIND_DIRECTION::ROW, {}},
        {"corner of an L gives its row only",
         {"rrr", "rgb", "rbg"},
         {0, 0},
         FIND_DIRECTION::NONE,
         {{0, 0}, {0, 1}, {0, 2}}},
        {"corner of an L along its column",
         {"rrr", "rgb", "rbg"},
         {0, 0},
         FIND_DIRECTION::COLUMN,
         {{0, 0}, {1, 0}, {2, 0}}},
        {"two in a row are no line", {"rrg", "gbb"}, {0, 0}, FIND_DIRECTION::NONE, {}},
        {"gingerbread lines up with its colour",
         {"rnr", "gbg"},
         {0, 1},
         FIND_DIRECTION::NONE,
         {{0, 1}, {0, 0}, {0, 2}}},
        {"collectibles never line up", {"KKK", "gbg"}, {0, 1}, FIND_DIRECTION::NONE, {}},
        {"rainbows never line up", {"WWW", "gbg"}, {0, 1}, FIND_DIRECTION::NONE, {}},
        {"a marshmallow breaks a row", {"rrMrr", "gbgbg"}, {0, 0}, FIND_DIRECTION::NONE, {}},
        {"a breaker lines up with its colour",
         {"r=|r", "gbgb"},
         {0, 0},
         FIND_DIRECTION::NONE,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Make(c.picture);
        EXPECT_EQ(Cells(At(c.start.first, c.start.second)->FindMatches(c.direction, 3)), c.expected);
    }
}

TEST_F(BoardMatches, FrozenPiecesNeitherStartNorContinueALineButCagedOnesDo) {
    nlohmann::json level = LevelOf({"rrrg", "gbgb"});
    // The layers are stored row by row, so with four columns index 1 is cell (0, 1) and index 2 is
    // cell (0, 2).
    LayerData(level, "freeze_layer")[1] = kFreeze1;
    LayerData(level, "cage_layer")[2] = kCage;
    Build(level, {"rrrg", "gbgb"});
    // The frozen second red cuts the row, leaving the first red alone; the next check starts on
    // the frozen piece itself.
    EXPECT_TRUE(At(0, 0)->FindMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_TRUE(At(0, 1)->FindMatches(FIND_DIRECTION::NONE, 3).empty());

    Paint({"grrr", "gbgb"}); // the frozen cell now sits outside the run of three
    EXPECT_TRUE(PieceAt(0, 2)->IsCaged());
    // Cell (0, 1) is still frozen after the repaint, so from (0, 2) only (0, 3) can join: two
    // pieces, one short of a line.
    EXPECT_EQ(Cells(At(0, 2)->FindMatches(FIND_DIRECTION::NONE, 3)).size(), 0u);
    // With the freeze gone the three reds line up, although the piece they are collected from is
    // caged.
    At(0, 1)->freeze.Reset();
    EXPECT_EQ(Cells(At(0, 2)->FindMatches(FIND_DIRECTION::NONE, 3)),
              (std::vector<Cell>{{0, 2}, {0, 1}, {0, 3}}));
}

TEST_F(BoardMatches, PiecesBeingDestroyedNoLongerLineUp) {
    Make({"rrrg", "gbgb"});
    // Losing the middle piece leaves single reds on both sides, so the row no longer counts.
    PieceAt(0, 1)->destroying = true;
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(BoardMatches, TheScanListsALineOnceFromEachPieceTheFirstCopyLeftToRight) {
    Make({"gbrrrb", "bgbgbg", "grgbgb", "brgbgb", "grbgbg"});
    const auto lines = board->GetMatches(FIND_DIRECTION::NONE, 3);
    // One row and one column of three, each listed from all three of its pieces, make six entries.
    // The scan goes through the cells from the top row down, so the row's copies come before the
    // column's.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Cells(lines[0]), (std::vector<Cell>{{0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(Cells(lines[1]), (std::vector<Cell>{{0, 3}, {0, 2}, {0, 4}}));
    EXPECT_EQ(Cells(lines[2]), (std::vector<Cell>{{0, 4}, {0, 3}, {0, 2}}));
    EXPECT_EQ(Cells(lines[3]), (std::vector<Cell>{{2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(Cells(lines[5]), (std::vector<Cell>{{4, 1}, {3, 1}, {2, 1}}));
    EXPECT_EQ(board->GetMatches(FIND_DIRECTION::ROW, 3).size(), 3u);
}

TEST_F(BoardMatches, TheQuickCheckForLinesAnswersAsTheScanDoes) {
    const struct {
        const char* name;
        std::vector<std::string> picture;
        FIND_DIRECTION direction;
        bool line;
    } cases[] = {
        {"no line", {"grgb", "bgbg", "grgb", "rgbr"}, FIND_DIRECTION::NONE, false},
        {"a row", {"grrr", "bgbg", "grgb", "rgbr"}, FIND_DIRECTION::NONE, true},
        {"a column in the last cells", {"grgr", "bgbb", "grgb", "rgbb"}, FIND_DIRECTION::NONE, true},
        {"a column, rows only", {"grgr", "bgbb", "grgb", "rgbb"}, FIND_DIRECTION::ROW, false},
        {"a column, columns only", {"grgr", "bgbb", "grgb", "rgbb"}, FIND_DIRECTION::COLUMN, true},
        {"a run of two", {"rrgb", "bgbg", "grgb", "rgbr"}, FIND_DIRECTION::NONE, false},
    };
    // All pictures are four by four, so one board can be repainted for each case.
    Make(cases[0].picture);
    for (const auto& c : cases) {
        Paint(c.picture);
        EXPECT_EQ(board->HasMatches(c.direction, 3), c.line) << c.name;
        // Ties the quick check to the full scan, so a change to the matching rules in only one of
        // them fails here.
        EXPECT_EQ(board->HasMatches(c.direction, 3), !board->GetMatches(c.direction, 3).empty()) << c.name;
    }
    Paint(cases[1].picture);
    PieceAt(0, 2)->destroying = true;
    EXPECT_FALSE(board->HasMatches(FIND_DIRECTION::NONE, 3));
}

struct MarkCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::pair<Cell, I>> marks; // every other piece stays unmarked
};

// A row of four gives a column breaker and a column of four a row breaker. A rainbow goes to the
// middle of a row of five but to the top of a column of five. Where two lines cross, a corner that
// ends both gives a bomb breaker, and a crossing inside at least one of them gives an X breaker.
// In the side-on T, (1, 0) ends its row but is the middle of its column, so it gets the X.
TEST_F(BoardMatches, LinesMarkTheirSpecialOnTheCellTheShapeGives) {
    const MarkCase cases[] = {
        {"four in a row: column breaker on the leftmost",
         {"bgbgbgb", "gbgbgbg", "bgbgbgb", "gbgbgbg", "bgrrrrb"},
         {{{4, 2}, I::COOKIE_5_COLUMN_BREAKER}}},
        {"four in a column: row breaker on the top",
         {"bgb", "grg", "brb", "grg", "brb", "gbg"},
         {{{1, 1}, I::COOKIE_5_ROW_BREAKER}}},
        {"five in a row: rainbow in the middle", {"rrrrrg", "gbgbgb"}, {{{0, 2}, I::COOKIE_RAINBOW}}},
        {"five in a column: rainbow on the top",
         {"bgbg", "gbgr", "bgbr", "gbgr", "bgbr", "gbgr", "bgbg"},
         {{{1, 3}, I::COOKIE_RAINBOW}}},
        {"L: bomb breaker on the corner",
         {"rrrg", "rgbb", "rbgg", "gbgb"},
         {{{0, 0}, I::COOKIE_5_BOMB_BREAKER}}},
        {"T along row 0: X breaker on the crossing",
         {"rrrg", "grbb", "grgg", "bgbb"},
         {{{0, 1}, I::COOKIE_5_X_BREAKER}}},
        {"upside-down T: X breaker on the crossing",
         {"bgrgb", "gbrbg", "grrrb", "bgbgb"},
         {{{2, 2}, I::COOKIE_5_X_BREAKER}}},
        {"side-on T: X breaker on the crossing",
         {"rgbg", "rrrb", "rbgg", "gbbg"},
         {{{1, 0}, I::COOKIE_5_X_BREAKER}}},
        {"plus: X breaker on the middle",
         {"bgrgb", "grrrg", "bgrgb", "gbgbg"},
         {{{1, 2}, I::COOKIE_5_X_BREAKER}}},
        {"two lines of three, apart: nothing", {"rrrg", "gbgb", "bgbg", "ooob"}, {}},
        {"a line of three alone: nothing", {"rrrg", "gbgb"}, {}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Make(c.picture);
        MarkLines();
        for (int i = 0; i < board->Rows(); ++i)
            for (int j = 0; j < board->Columns(); ++j) {
                // Cells without a listed mark must hold NONE, so a mark on the wrong cell fails
                // twice: where it is and where it is missing.
                I expected = I::NONE;
                for (const auto& [cell, kind] : c.marks)
                    if (cell == Cell{i, j}) expected = kind;
                EXPECT_EQ(PieceAt(i, j)->next, expected) << i << "," << j;
            }
    }
}

// One marked piece anywhere in the line blocks both functions. MarkLines needs this, because it
// passes in the same line once for each of its pieces.
TEST_F(BoardMatches, ALineWithAMarkedPieceGetsNoSecondMark) {
    Make({"rrrrg", "gbgbg"});
    PieceAt(0, 3)->next = I::COOKIE_5_ROW_BREAKER;
    const auto line = At(0, 0)->FindMatches(FIND_DIRECTION::NONE, 3);
    board->SetColRowBreakerCombine(line);
    board->SetRainbowCombine(line);
    EXPECT_EQ(PieceAt(0, 0)->next, I::NONE);
    EXPECT_EQ(PieceAt(0, 2)->next, I::NONE);
}

TEST_F(BoardMatches, KindChangesTurnOnlyPlainCookies) {
    Make({"rr=g", "gbgb"});
    EXPECT_EQ(PieceAt(0, 0)->ChangeToBombBreaker(), I::COOKIE_5_BOMB_BREAKER);
    EXPECT_EQ(PieceAt(0, 1)->ChangeToXBreaker(), I::COOKIE_5_X_BREAKER);
    // The piece is already a row breaker, so the change is refused and its present kind is
    // returned.
    EXPECT_EQ(PieceAt(0, 2)->ChangeToBombBreaker(), I::COOKIE_5_ROW_BREAKER);
    const I striped = PieceAt(0, 3)->ChangeToColRowBreaker();
    EXPECT_TRUE(striped == I::COOKIE_2_COLUMN_BREAKER || striped == I::COOKIE_2_ROW_BREAKER);
    // The draw is random, so any kind in the cookie's own colour that it can give is accepted.
    PieceAt(1, 0)->SetRandomNextType();
    const I next = PieceAt(1, 0)->next;
    EXPECT_TRUE(next == I::COOKIE_2_COLUMN_BREAKER || next == I::COOKIE_2_ROW_BREAKER ||
                next == I::COOKIE_2_BOMB_BREAKER);
    PieceAt(0, 2)->SetRandomNextType();
    EXPECT_EQ(PieceAt(0, 2)->next, I::NONE);
    PieceAt(1, 1)->ChangeToRainbow();
    EXPECT_EQ(PieceAt(1, 1)->type, I::COOKIE_RAINBOW);
    // A rainbow gives up its colour; type, color and sprite have to change together.
    EXPECT_EQ(PieceAt(1, 1)->color, 0);
    EXPECT_EQ(PieceAt(1, 1)->GetComponent<SpriteRenderer>()->sprite, "Sprites/Board/Cookies/rainbow");
}

TEST_F(BoardMatches, GeneratedBoardsHoldNoLines) {
    for (const char* colours : {"1,1,1,0,0,0", "1,1,1,1,0,0", "1,1,1,1,1,1"}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << colours << " seed " << seed);
            Restart();
            // Seeded before Build, which draws the pieces, so a failing board can be built again
            // from the colours and seed in the trace.
            Random::Seed(seed);
            nlohmann::json level = LevelJson(9, 9);
            level["properties"]["cookies"] = colours;
            Build(level);
            EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
            for (auto& node : board->nodes)
                ASSERT_TRUE(node->item);
        }
    }
}

TEST_F(BoardMatches, TheNoLinesPassRecoloursOnlyRandomCells) {
    nlohmann::json level = LevelJson(5, 5);
    level["properties"]["cookies"] = "1,1,1,0,0,0";
    auto& items = LayerData(level, "item_layer");
    items[0] = kRed; // fixed; the level's own colours still differ
    items[1] = kRed;
    // With five columns, indexes 5 and 10 are cells (1, 0) and (2, 0). A blue drawn for (3, 0)
    // would complete a column of three, and the pass has to change that cell, not the fixed blues.
    items[5] = kBlue;
    items[10] = kBlue;
    Build(level);
    EXPECT_EQ(PieceAt(0, 0)->type, I::COOKIE_5);
    EXPECT_EQ(PieceAt(0, 1)->type, I::COOKIE_5);
    EXPECT_EQ(PieceAt(1, 0)->type, I::COOKIE_1);
    EXPECT_EQ(PieceAt(2, 0)->type, I::COOKIE_1);
    EXPECT_NE(PieceAt(0, 2)->color, 5);
    EXPECT_NE(PieceAt(3, 0)->color, 1);
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(BoardMatches, ABoardThatCannotLoseItsLinesIsPlayedAfterALoggedError) {
    // Has to exist before Build, which writes the error.
    LogCapture log;
    nlohmann::json level = LevelJson(3, 3);
    // With a single colour every redraw gives the same cookie, so no pass can break the lines. The
    // passes must end at their limit and leave a playable board, not loop on.
    level["properties"]["cookies"] = "0,0,0,0,1,0";
    Build(level);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(
        log.Contains("[Board] level 7 still has lines after 100 recolouring passes; playing it as it is"));
}

} // namespace
