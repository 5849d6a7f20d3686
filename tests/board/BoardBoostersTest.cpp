/*
 * Tests the boosters a player fires at a piece and those chosen before a level. The first group
 * arms a booster with a known stock, touches pieces through DestroyBoosterItems, and checks the
 * board, the armed booster and the stock left. The second sets the flags on Configure first and
 * then builds the board, since placing happens during the build. Each test keeps its player record
 * in a temporary folder.
 */
#include "BoardFixture.hpp"

#include "board/BoosterInventory.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "play/Booster.hpp"
#include "progress/GameData.hpp"

#include "engine/core/Random.hpp"

#include "../startup/TempFolder.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace cw;
using namespace cw::test;

namespace {

using Cells = std::set<std::pair<int, int>>;

// No line anywhere, and none made by trading the corners.
const std::vector<std::string> kNoLines = {
    "bgry",
    "rybg",
    "bgry",
    "rybg",
};

// A board with a player record: the boosters come from its inventory.
class Boosters : public BoardTest {
protected:
    Boosters() {
        // The folder is set before GameData exists, so the record it works with belongs to this
        // test.
        KeyValueStore::SetDefaultFolder(store_.Path());
        data = GameObject::Create("GameData")->AddComponent<GameData>();
    }
    ~Boosters() override {
        // Objects go while the store still points at the temporary folder. The folder member
        // itself outlives this body.
        world().DestroyAll();
        KeyValueStore::SetDefaultFolder({});
    }

    // Arms `kind` as the panel would, with `owned` of it in the inventory.
    void Arm(BOOSTER_TYPE kind, int owned) {
        // The dereference needs a booster that has a matching reward.
        data->SetAmount(*BoosterInventory::RewardOf(kind), owned);
        board->booster = kind;
    }
    int Owned(BOOSTER_TYPE kind) const { return data->GetItemAmount(*BoosterInventory::RewardOf(kind)); }
    void Settle() {
        // The limit of 400 frames lets a board that never settles fail the checks after it instead
        // of hanging the run.
        for (int i = 0; i < 400 && (board->lockSwap || board->matching > 0); ++i)
            Frames(1);
    }

    GameData* data = nullptr;

private:
    TempFolder store_;
};

TEST_F(Boosters, TheSingleBreakerOnARainbowClearsAColourFirstThenTheRainbow) {
    Make({"Wgry", "rybg", "bgry", "rybg"});
    board->state = GAME_STATE::WAITING_USER_SWAP;
    Arm(BOOSTER_TYPE::SINGLE_BREAKER, 1);
    Item* rainbow = PieceAt(0, 0);
    board->DestroyBoosterItems(rainbow);
    // One colour in play is queued whole, and the rainbow goes too.
    ASSERT_FALSE(board->sameColorList.empty());
    // The board picks the colour, so the test reads it from the first queued piece instead of
    // expecting a fixed one.
    const int color = board->sameColorList.front()->color;
    int ofColor = 0;
    // No frame has passed since the touch, so the pieces of that colour are still on the board to
    // be counted. Equal counts, with the colour check below, show that the whole colour was
    // queued.
    for (Item* piece : board->GetListItems())
        ofColor += piece && piece->color == color ? 1 : 0;
    EXPECT_EQ(static_cast<int>(board->sameColorList.size()), ofColor);
    for (const auto& queued : board->sameColorList)
        EXPECT_EQ(queued->color, color);
    EXPECT_TRUE(rainbow->destroying);
    // The booster is put away and paid for within the call, before anything has been cleared.
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(Owned(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    Settle();
    EXPECT_FALSE(board->lockSwap);
    for (Item* piece : board->GetListItems()) {
        if (piece) {
            EXPECT_NE(piece->type, ITEM_TYPE::COOKIE_RAINBOW);
        }
    }
}

TEST_F(Boosters, TheOvenTradesTheTopLeftAndBottomRightCornersWithoutAMatch) {
    Make(kNoLines);
    board->state = GAME_STATE::WAITING_USER_SWAP;
    Arm(BOOSTER_TYPE::OVEN_BREAKER, 2);
    Item* first = PieceAt(0, 0);
    Item* second = PieceAt(3, 3);

    // The same piece twice puts it down again; the oven stays armed.
    board->DestroyBoosterItems(first);
    // The first touch only marks the piece and lights its cell. Nothing is traded or paid yet.
    EXPECT_EQ(board->ovenTouchItem.Get(), first);
    EXPECT_TRUE(At(0, 0)->ovenActive);
    board->DestroyBoosterItems(first);
    EXPECT_FALSE(board->ovenTouchItem);
    EXPECT_FALSE(At(0, 0)->ovenActive);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::OVEN_BREAKER);

    board->DestroyBoosterItems(first);
    Frames(1);
    board->DestroyBoosterItems(second);
    EXPECT_TRUE(board->lockSwap);
    EXPECT_TRUE(At(3, 3)->ovenActive);
    Settle();
    EXPECT_EQ(PieceAt(0, 0), second);
    EXPECT_EQ(PieceAt(3, 3), first);
    // The piece's node link and its parent in the scene must both follow the trade, or the board
    // and the picture would disagree.
    EXPECT_EQ(first->node.Get(), At(3, 3));
    EXPECT_EQ(first->gameObject()->Parent(), At(3, 3)->gameObject());
    // Blue and green have changed corners. The top row now starts "gg" and the bottom one ends
    // "bb", runs of two, so no match follows.
    EXPECT_EQ(Picture(), (std::vector<std::string>{"ggry", "rybg", "bgry", "rybb"}));
    EXPECT_FALSE(At(0, 0)->ovenActive);
    EXPECT_FALSE(At(3, 3)->ovenActive);
    EXPECT_FALSE(board->ovenTouchItem);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    // One oven of two is spent although it was picked up twice, and the trade costs no move.
    EXPECT_EQ(Owned(BOOSTER_TYPE::OVEN_BREAKER), 1);
    EXPECT_EQ(board->moveLeft, 20);
}

TEST_F(Boosters, RowAndColumnBreakersSweepThenClearTheTouchedLine) {
    struct Case {
        BOOSTER_TYPE kind;
        Cells cleared;
    };
    // Both cases touch the piece at (1, 2): the row breaker must clear (1, 0) to (1, 3), the
    // column breaker (0, 2) to (3, 2).
    const Case cases[] = {
        {BOOSTER_TYPE::ROW_BREAKER, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {BOOSTER_TYPE::COLUMN_BREAKER, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Make(kNoLines);
        board->state = GAME_STATE::WAITING_USER_SWAP;
        Arm(c.kind, 1);
        board->DestroyBoosterItems(PieceAt(1, 2));
        EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
        Frames(20); // the sweep crosses the board first
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_FALSE(PieceAt(i, j)->destroying);
        // The clearing must begin between frame 21 and frame 26, and hit exactly the expected
        // cells.
        Frames(6);
        Cells destroying;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (PieceAt(i, j) && PieceAt(i, j)->destroying) destroying.insert({i, j});
        EXPECT_EQ(destroying, c.cleared);
        Settle();
        EXPECT_FALSE(board->lockSwap);
        Restart();
        // The restart ends the old record, so the next case needs a new one before Arm uses the
        // pointer.
        data = GameObject::Create("GameData")->AddComponent<GameData>();
    }
}

TEST_F(Boosters, APieceTheArmedBoosterCannotTakeLeavesItArmed) {
    Make({"=gry", "rybg", "bgKy", "rybg"});
    board->state = GAME_STATE::WAITING_USER_SWAP;
    Arm(BOOSTER_TYPE::RAINBOW_BREAKER, 1);
    board->DestroyBoosterItems(PieceAt(0, 0)); // a breaker, not a plain cookie
    board->DestroyBoosterItems(PieceAt(2, 2)); // a collectible
    board->DestroyBoosterItems(nullptr);
    // None of the three refused touches may disarm the booster, lock the board or use up stock.
    EXPECT_EQ(board->booster, BOOSTER_TYPE::RAINBOW_BREAKER);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(Owned(BOOSTER_TYPE::RAINBOW_BREAKER), 1);

    board->DestroyBoosterItems(PieceAt(1, 1)); // yellow
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(Owned(BOOSTER_TYPE::RAINBOW_BREAKER), 0);
    // One yellow stands in each of the four rows, at (0, 3), (1, 1), (2, 3) and (3, 1).
    ASSERT_EQ(board->sameColorList.size(), 4u);
    for (const auto& queued : board->sameColorList)
        EXPECT_EQ(queued->color, 6);
    Settle();
}

// The pre-level boosters are placed while the board is built, so the flags are set before it starts.
class BeginBoosters : public Boosters {
protected:
    // Order matters: the flags and the level must be in place before the Board is created, because
    // the frame after that builds it. The load is checked with EXPECT, as a gtest ASSERT cannot be
    // used in a function that returns a value.
    Board* Start(const nlohmann::json& level, bool fiveMoves, bool rainbow, bool bomb) {
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        configure->plusMoves = 5;
        configure->beginFiveMoves = fiveMoves;
        configure->beginRainbow = rainbow;
        configure->beginBombBreaker = bomb;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = 7;
        EXPECT_TRUE(loader->LoadLevelText(level.dump(), "fixture"));
        board = GameObject::Create("Board")->AddComponent<Board>();
        Frames(1);
        return board;
    }
};

TEST_F(BeginBoosters, WithOneCookieTheRainbowTakesItAndNoBombIsPlaced) {
    nlohmann::json level = LevelJson(2, 2);
    // Cells run row by row, so index 2 of this 2 x 2 level is (1, 0), the only cookie a booster
    // could take.
    LayerData(level, "item_layer") = {kMarshmallow, kMarshmallow, kRed, kMarshmallow};
    data->SetAmount(RewardType::BeginRainbow, 1);
    data->SetAmount(RewardType::BeginBombBreaker, 2);
    Start(level, false, true, true);
    EXPECT_EQ(PieceAt(1, 0)->type, ITEM_TYPE::COOKIE_RAINBOW);
    EXPECT_EQ(PieceAt(1, 0)->color, 0);
    for (Item* piece : board->GetListItems()) {
        if (piece) {
            EXPECT_FALSE(Item::IsBombBreaker(piece->type));
        }
    }
    EXPECT_FALSE(configure->beginRainbow);
    EXPECT_FALSE(configure->beginBombBreaker);
    EXPECT_EQ(data->GetItemAmount(RewardType::BeginRainbow), 0);
    // The bomb is paid for and its flag cleared even though it found no cookie: 2 becomes 1.
    EXPECT_EQ(data->GetItemAmount(RewardType::BeginBombBreaker), 1);
}

TEST_F(BeginBoosters, FiveMovesAndABombOfTheCookiesColour) {
    nlohmann::json level = LevelJson(2, 2);
    LayerData(level, "item_layer") = {kMarshmallow, kBlue, kMarshmallow, kMarshmallow};
    data->SetAmount(RewardType::BeginFiveMoves, 1);
    data->SetAmount(RewardType::BeginBombBreaker, 1);
    Start(level, true, false, true);
    // The five extra moves from Configure come on top of the level's 20.
    EXPECT_EQ(board->moveLeft, 25);
    // The opening banner and the top bar still read the five-moves flag.
    EXPECT_TRUE(configure->beginFiveMoves);
    // The lone blue cookie at index 1, cell (0, 1), keeps its colour when it turns into a bomb.
    EXPECT_EQ(PieceAt(0, 1)->type, ITEM_TYPE::COOKIE_1_BOMB_BREAKER);
    EXPECT_EQ(data->GetItemAmount(RewardType::BeginFiveMoves), 0);
    EXPECT_EQ(data->GetItemAmount(RewardType::BeginBombBreaker), 0);
}

TEST_F(BeginBoosters, TheBombOutlivesTheNoLinesPassAndMakesNoLine) {
    nlohmann::json level = LevelJson(5, 5);
    level["properties"]["cookies"] = "1,1,1,0,0,0";
    // Twelve fixed seeds give repeatable random boards, so a bomb lost or lined up by the build
    // shows with its seed.
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(static_cast<uint32_t>(seed));
        data->SetAmount(RewardType::BeginBombBreaker, 1);
        Start(level, false, false, true);
        int bombs = 0;
        for (Item* piece : board->GetListItems())
            bombs += piece && Item::IsBombBreaker(piece->type) ? 1 : 0;
        EXPECT_EQ(bombs, 1);
        // No line of three may stand on the finished board, with the bomb counted in.
        EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
        Restart();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
    }
}

} // namespace
