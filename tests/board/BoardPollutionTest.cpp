#include "ElementsFixture.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class BoardPollution : public ElementsTest {
protected:
    // Pollution on the cells marked 'P' in `picture` (painted as empty first).
    void MakePolluted(std::vector<std::string> picture) {
        std::vector<std::pair<int, int>> polluted;
        for (int i = 0; i < static_cast<int>(picture.size()); ++i)
            for (int j = 0; j < static_cast<int>(picture[size_t(i)].size()); ++j)
                if (picture[size_t(i)][size_t(j)] == 'P') polluted.emplace_back(i, j);
        MakeWith(picture, {});
        for (auto [i, j] : polluted) PutKind(i, j, ITEM_TYPE::Pollution);
    }
};

TEST_F(BoardPollution, ItsReachIsEveryEdibleNeighbourOnceInTheOrderFound) {
    MakePolluted({"PbP", "gCr", "yby"});
    const std::vector<Item*> expected = {PieceAt(0, 1), PieceAt(1, 0), PieceAt(1, 2)};
    EXPECT_EQ(board->GetPollutionNeiBorItemOnBoard(), expected);
    EXPECT_EQ(board->GetPollutionOnBoard().size(), 2u);
    // Above, left, right, below.
    const std::vector<Item*> around = {PieceAt(0, 1), PieceAt(1, 0), PieceAt(1, 2), PieceAt(2, 1)};
    EXPECT_EQ(At(1, 1)->GetNeiBorCanToPollution(), around);
}

TEST_F(BoardPollution, ItSpreadsToOneNeighbourAMoveWhateverItsSize) {
    MakePolluted({"PPP", "PbP", "PgC"});
    board->GeneratePollution();
    EXPECT_EQ(CountOf(ITEM_TYPE::Pollution), 7);
    board->GeneratePollution();
    EXPECT_EQ(CountOf(ITEM_TYPE::Pollution), 8);
    board->GeneratePollution(); // nothing edible is left beside it
    EXPECT_EQ(CountOf(ITEM_TYPE::Pollution), 8);
    EXPECT_EQ(CountOf(ITEM_TYPE::CHOCOLATE_1_LAYER), 1);
}

TEST_F(BoardPollution, AMoveThatDestroysPollutionPausesTheSpreadForThatMoveOnly) {
    // The line of red clears the pollution beside it; the other pollution sits in the corner.
    MakePolluted({"Pgby", "gbyg", "rrrP"});
    ASSERT_TRUE(PlayMove());
    EXPECT_EQ(CountOf(ITEM_TYPE::Pollution), 1);
    EXPECT_FALSE(board->isPollutionExploreThisTime);
    ASSERT_TRUE(PlayMove());
    EXPECT_EQ(CountOf(ITEM_TYPE::Pollution), 2);
}

} // namespace
