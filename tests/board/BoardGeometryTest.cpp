/*
 * Pins down the board's cell layout and the camera size that goes with it. One group builds a bare
 * grid of nodes by hand and asks the board for positions, orders and neighbours, all of which
 * follow from the row and column stored in each node. The camera tests need no board: they feed
 * screen sizes to the fitting rule, then check that adding the component applies it.
 */
#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/BoardSizeFit.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

// A board of `columns` x `rows` whose nodes exist but that has not been built from templates.
class BoardGeometry : public AppTest {
protected:
    // Nodes are appended row by row, so a node's index in `nodes` is i * columns + j, the order
    // number the tests expect back. No frame runs in here, so the grid is used just as it is
    // filled.
    Board* Make(int columns, int rows) {
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        EXPECT_TRUE(loader->LoadLevelText(LevelJson(columns, rows).dump(), "fixture"));
        board = GameObject::Create("Board")->AddComponent<Board>();
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                Node* n = GameObject::Create("Node", board->gameObject())->AddComponent<Node>();
                n->board = board;
                n->i = i;
                n->j = j;
                board->nodes.emplace_back(n);
            }
        return board;
    }

    LevelLoader* loader = nullptr;
    Board* board = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Cells are 0.96 apart and the middle cell of a 9 x 9 board sits at the origin. Cell (2, 7) is
// three columns right and two rows up: x = 3 * 0.96 = 2.88, y = 2 * 0.96 = 1.92. The first node
// position shares its x with cell (0, 0), but its y is one unit lower.
TEST_F(BoardGeometry, TheGridIsCentredOnTheBoard) {
    Board* b = Make(9, 9);
    ExpectNear(b->CalculateFirstNodePosition(), {-3.84f, 2.84f, 0});
    ExpectNear(b->NodeLocalPosition(0, 0), {-3.84f, 3.84f, 0});
    ExpectNear(b->NodeLocalPosition(8, 8), {3.84f, -3.84f, 0});
    ExpectNear(b->NodeLocalPosition(4, 4), {0, 0, 0});
    ExpectNear(b->NodeLocalPosition(2, 7), {2.88f, 1.92f, 0});
    EXPECT_FLOAT_EQ(Board::NodeSize(), 0.96f);
}

// With an even count the centre falls between columns 3 and 4, so the first column is at -3.5 *
// 0.96 = -3.36.
TEST_F(BoardGeometry, AnEightWideBoardHasItsColumnsBetweenCells) {
    Board* b = Make(8, 3);
    const float xs[] = {-3.36f, -2.40f, -1.44f, -0.48f, 0.48f, 1.44f, 2.40f, 3.36f};
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(b->NodeLocalPosition(1, j).x, xs[j], 1e-4f) << j;
    EXPECT_NEAR(b->NodeLocalPosition(0, 0).y, 0.96f, 1e-4f);
    EXPECT_NEAR(b->NodeLocalPosition(2, 0).y, -0.96f, 1e-4f);
}

TEST_F(BoardGeometry, NodesAreFoundByRowAndColumnInsideTheBoard) {
    Board* b = Make(4, 3);
    EXPECT_EQ(b->NodeOrder(2, 1), 9);
    struct Case {
        int row, column;
        int order; // -1: none
    } cases[] = {{0, 0, 0},   {2, 3, 11}, {1, 2, 6},  {-1, 0, -1},
                 {0, -1, -1}, {3, 0, -1}, {0, 4, -1}, {-5, 9, -1}};
    // Row and column are each checked on their own. (0, 4) on a board four wide would give order
    // 4, the valid cell (1, 0), yet it must find nothing.
    for (const Case& c : cases) {
        Node* n = b->GetNode(c.row, c.column);
        if (c.order < 0) {
            EXPECT_EQ(n, nullptr) << c.row << "," << c.column;
            continue;
        }
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->OrderOnBoard(), c.order);
        EXPECT_EQ(n->i, c.row);
        EXPECT_EQ(n->j, c.column);
    }
}

TEST_F(BoardGeometry, EachNodeKnowsItsEightNeighbours) {
    Board* b = Make(3, 3);
    Node* centre = b->GetNode(1, 1);
    const std::pair<Node*, int> around[] = {
        {centre->TopNeighbor(), 1},        {centre->BottomNeighbor(), 7},
        {centre->LeftNeighbor(), 3},       {centre->RightNeighbor(), 5},
        {centre->TopLeftNeighbor(), 0},    {centre->TopRightNeighbor(), 2},
        {centre->BottomLeftNeighbor(), 6}, {centre->BottomRightNeighbor(), 8},
    };
    for (auto [n, order] : around) {
        ASSERT_NE(n, nullptr) << order;
        EXPECT_EQ(n->OrderOnBoard(), order);
    }
    Node* corner = b->GetNode(0, 0);
    EXPECT_EQ(corner->TopNeighbor(), nullptr);
    EXPECT_EQ(corner->LeftNeighbor(), nullptr);
    EXPECT_EQ(corner->TopLeftNeighbor(), nullptr);
    EXPECT_EQ(corner->TopRightNeighbor(), nullptr);
    // Cell (1, -1) would come out as order 2, the opposite corner, if only the order were checked.
    EXPECT_EQ(corner->BottomLeftNeighbor(), nullptr);
    EXPECT_EQ(corner->BottomRightNeighbor(), b->GetNode(1, 1));
    EXPECT_EQ(b->GetNode(2, 2)->BottomNeighbor(), nullptr);
    EXPECT_EQ(b->GetNode(2, 2)->RightNeighbor(), nullptr);
}

// The switch comes at a height of twice the width: 2160 / 1080 gives 10, one pixel less gives 8. A
// width of zero also gives 8.
TEST(BoardCamera, TallScreensSeeMore) {
    const struct {
        int w, h;
        float size;
    } cases[] = {{1080, 1920, 8}, {1080, 2340, 10}, {1080, 2160, 10}, {1080, 2159, 8},
                 {720, 1280, 8},  {1440, 3200, 10}, {1920, 1080, 8},  {0, 100, 8}};
    for (auto c : cases)
        EXPECT_EQ(BoardSizeFit::SizeFor(c.w, c.h), c.size) << c.w << "x" << c.h;
}

TEST_F(BoardGeometry, TheCameraIsFittedWhenTheBoardSizeFitIsCreated) {
    for (auto [h, size] : {std::pair{1920, 8.0f}, std::pair{2340, 10.0f}}) {
        Screen::Set(1080, h);
        GameObject* o = GameObject::Create("Main Camera");
        Camera* camera = o->AddComponent<Camera>();
        // A value neither case expects, so the check passes only if the fit has written its own.
        // The camera is added first, and no frame runs before the check.
        camera->orthographicSize = 5;
        o->AddComponent<BoardSizeFit>();
        EXPECT_EQ(camera->orthographicSize, size);
    }
}

} // namespace
