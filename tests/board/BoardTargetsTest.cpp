/*
 * Follows a collected piece or layer from the board's counts to its flying icon and the panel, and
 * checks stars and piece points as well. Build loads a small level, makes the board and hands it
 * landing points and counts; after that the tests call the Collect methods, SetStars or
 * AddItemScore directly, with no swap played. Counts fall at the moment of collecting, while icons
 * need simulated time to fly, so tests about landing must advance the clock. The tables drive one
 * test body with many rows through value parameters.
 */
#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/Cage.hpp"
#include "board/Grass.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Waffle.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "play/PlayBoardScreen.hpp"
#include "play/UITarget.hpp"
#include "progress/Configure.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;
using nlohmann::json;
using I = ITEM_TYPE;
using T = TARGET_TYPE;

namespace {

// A loaded level with the given target properties, a board on it with its counts set from the level,
// and four world objects as the display's landing points.
class BoardTargets : public AppTest {
protected:
    // Each target string is kind, amount and, for kinds that need it, a number for the colour:
    // "2,3,5" asks for three red cookies. Build must run before anything else in a test, since
    // board, loader and landings are empty until then.
    void Build(std::vector<std::string> targets, int star1 = 1000, int star2 = 2000, int star3 = 3000) {
        json level = LevelJson(3, 2);
        // Brings the list to exactly four entries, because the loop below indexes all four slots
        // whatever the test passed.
        targets.resize(4);
        for (int k = 0; k < 4; ++k)
            level["properties"]["target_" + std::to_string(k + 1)] = targets[static_cast<size_t>(k)];
        level["properties"]["score_1_star"] = std::to_string(star1);
        level["properties"]["score_2_star"] = std::to_string(star2);
        level["properties"]["score_3_star"] = std::to_string(star3);
        // These two scores are the factors behind the PieceScore table: 20 in normal play, 30 in
        // the pre-win bonus.
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        configure->scoreItem = 20;
        configure->finishedScoreItem = 30;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = 7;
        ASSERT_TRUE(loader->LoadLevelText(level.dump(), "fixture"));
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->gameObject()->AddComponent<PlayBoardScreen>();
        Frames(1);
        for (int k = 1; k <= 4; ++k) {
            GameObject* landing = GameObject::Create("Target " + std::to_string(k));
            // x = -3 + 2k puts the four points at -1, 1, 3 and 5, so an icon's last position tells
            // which slot it flew to.
            landing->SetPosition({-3.f + 2.f * static_cast<float>(k), 6, 0});
            landings.push_back(landing);
        }
        board->target1 = landings[0];
        board->target2 = landings[1];
        board->target3 = landings[2];
        board->target4 = landings[3];
        board->target1Left = loader->target1Amount;
        board->target2Left = loader->target2Amount;
        board->target3Left = loader->target3Amount;
        board->target4Left = loader->target4Amount;
    }

    // A piece of `type` off the board at (1, -2).
    Item* Piece(ITEM_TYPE type) {
        GameObject* o = GameObject::Create("Item");
        o->SetPosition({1, -2, 0});
        Item* item = o->AddComponent<Item>();
        item->type = type;
        item->color = ItemKind::ColorOf(type);
        return item;
    }

    // Finds live icons by name among the world's root objects, skipping those already marked
    // destroyed. The order is that of the roots, which the flight test takes as launch order.
    std::vector<GameObject*> Icons(const std::string& name) {
        std::vector<GameObject*> icons;
        for (auto& root : world().Roots())
            if (!root->IsDestroyed() && root->name == name) icons.push_back(root.get());
        return icons;
    }
    std::vector<int> Left() const {
        return {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
    }

    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
    std::vector<GameObject*> landings;
};

// Ten red cookies meet slots for 5 and 3: the first five empty slot 1, the next three empty slot 2
// and the last two count nowhere, which leaves eight icons. Slot 3 wants colour 1, keeps its 4 and
// holds the level open.
TEST_F(BoardTargets, SlotsOfOneKindFillLowerNumberFirstAndThenCountNothing) {
    Build({"2,5,5", "2,3,5", "2,4,1"});
    for (int n = 0; n < 10; ++n)
        board->CollectItem(Piece(I::COOKIE_5));
    EXPECT_EQ(Left(), (std::vector<int>{0, 0, 4, 0}));
    EXPECT_EQ(Icons("Flying Cookie").size(), 8u);
    EXPECT_FALSE(board->IsLevelCompleted());
}

// One row of the table: the piece collected, the only target set, and whether they match. For a
// row that does not count, icon names what must be absent and sprite is not read.
struct KindCase {
    ITEM_TYPE piece;
    std::string target;
    bool counted;
    const char* icon;
    const char* sprite;
};

class PieceKinds : public BoardTargets, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PieceKinds, CountOnlyTowardTheirOwnKind) {
    const KindCase& c = GetParam();
    Build({c.target});
    board->CollectItem(Piece(c.piece));
    // Every row asks for two, so one counted piece leaves 1 and an uncounted one leaves 2.
    EXPECT_EQ(board->target1Left, c.counted ? 1 : 2);
    const auto icons = Icons(c.icon);
    ASSERT_EQ(icons.size(), c.counted ? 1u : 0u);
    if (!c.counted) return;
    EXPECT_EQ(icons[0]->renderLayer, "On Top UI");
    EXPECT_EQ(icons[0]->GetComponent<SpriteRenderer>()->sprite, c.sprite);
    EXPECT_EQ(icons[0]->LocalScale().x, 1);
    EXPECT_EQ(icons[0]->Position().x, 1);
    EXPECT_EQ(icons[0]->Position().y, -2);
}

// A row breaker of colour 5 does not count as a plain cookie of that colour, only toward kind 6,
// which takes row and column breakers alike. Variants share one picture: chocolate with four
// layers flies as chocolate_1. In the last two rows CollectItem counts neither toward the
// collectible nor toward the score target.
INSTANTIATE_TEST_SUITE_P(
    Table, PieceKinds,
    ::testing::Values(
        KindCase{I::COOKIE_5, "2,2,5", true, "Flying Cookie", "Sprites/Board/Cookies/red"},
        KindCase{I::COOKIE_1, "2,2,5", false, "Flying Cookie", ""},
        KindCase{I::COOKIE_5_ROW_BREAKER, "2,2,5", false, "Flying Cookie", ""},
        KindCase{I::COOKIE_5_ROW_BREAKER, "6,2", true, "Flying Column Row Breaker",
                 "Sprites/Board/Items/column_row_breaker"},
        KindCase{I::COOKIE_2_COLUMN_BREAKER, "6,2", true, "Flying Column Row Breaker",
                 "Sprites/Board/Items/column_row_breaker"},
        KindCase{I::COOKIE_3_BOMB_BREAKER, "7,2", true, "Flying Bomb Breaker",
                 "Sprites/Board/Items/generic_bomb_breaker"},
        KindCase{I::COOKIE_4_X_BREAKER, "8,2", true, "Flying X Breaker",
                 "Sprites/Board/Items/generic_x_breaker"},
        KindCase{I::COOKIE_RAINBOW, "10,2", true, "Flying Rainbow", "Sprites/Board/Cookies/rainbow"},
        KindCase{I::GINGERBREAD_3, "11,2", true, "Flying Gingerbread",
                 "Sprites/Board/Items/gingerbread_generic"},
        KindCase{I::MARSHMALLOW, "3,2", true, "Flying Marshmallow", "Sprites/Board/Items/marshmallow"},
        KindCase{I::CHOCOLATE_4_LAYER, "12,2", true, "Flying Chocolate", "Sprites/Board/Items/chocolate_1"},
        KindCase{I::ROCK_CANDY_2, "13,2", true, "Flying Rock Candy",
                 "Sprites/Board/Items/rock_candy_generic"},
        KindCase{I::Pollution, "15,2", true, "Flying Pollution", "Sprites/Board/Items/pollution"},
        KindCase{I::COLLECTIBLE_3, "5,2,3", false, "Flying Cookie", ""},
        KindCase{I::COOKIE_5, "1,2", false, "Flying Cookie", ""}));

// The amounts 3, 1 and 1 are used up exactly by three waffle hits, one cage and one grass, so the
// level ends complete. The icons appear at the layer's cell, x = -1, at three quarters of full
// size.
TEST_F(BoardTargets, LayersCountOneUnitEachWithASmallerIcon) {
    Build({"4,3", "9,1", "14,1"});
    GameObject* cell = GameObject::Create("Cell");
    cell->SetPosition({-1, 0, 0});
    Waffle* waffle = GameObject::Create("Waffle", cell)->AddComponent<Waffle>();
    for (int hit = 0; hit < 3; ++hit)
        board->CollectWaffle(waffle);
    board->CollectWaffle(waffle); // a fourth level counts nothing
    board->CollectCage(GameObject::Create("Cage", cell)->AddComponent<Cage>());
    board->CollectGrass(GameObject::Create("Grass", cell)->AddComponent<Grass>());
    EXPECT_EQ(Left(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(board->IsLevelCompleted());
    const std::pair<const char*, const char*> expected[] = {{"Flying Waffle", "Sprites/Board/Items/waffle_1"},
                                                            {"Flying Cage", "Sprites/Board/Items/cage_1"},
                                                            {"Flying Grass", "Sprites/Board/Items/grass"}};
    for (auto [name, sprite] : expected) {
        SCOPED_TRACE(name);
        const auto icons = Icons(name);
        ASSERT_FALSE(icons.empty());
        EXPECT_EQ(icons.size(), std::string(name) == "Flying Waffle" ? 3u : 1u);
        EXPECT_EQ(icons[0]->GetComponent<SpriteRenderer>()->sprite, sprite);
        EXPECT_FLOAT_EQ(icons[0]->LocalScale().x, 0.75f);
        EXPECT_FLOAT_EQ(icons[0]->Position().x, -1);
    }
}

TEST_F(BoardTargets, ALevelWithoutTargetsIsCompleteFromTheStart) {
    Build({});
    EXPECT_TRUE(board->IsLevelCompleted());
    board->CollectItem(Piece(I::COOKIE_5));
    EXPECT_TRUE(Icons("Flying Cookie").empty());
}

TEST_F(BoardTargets, IconsOfOneWaveFlyEverSlowerAndLandInLaunchOrder) {
    Build({"2,1,5", "2,1,1", "2,1,2"});
    board->CollectItem(Piece(I::COOKIE_5));
    board->CollectItem(Piece(I::COOKIE_1));
    board->CollectItem(Piece(I::COOKIE_2));
    // An icon is destroyed when it lands. A handle then reads as empty, where a raw pointer would
    // dangle.
    std::vector<Handle<GameObject>> icons;
    for (GameObject* icon : Icons("Flying Cookie"))
        icons.emplace_back(icon);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(board->flyingItems, 0); // the flights start at the next fixed step
    const double launched = app->Clock().time;
    std::vector<double> landed(3, 0);
    std::vector<Vector3> last(3);
    int most = 0;
    // Runs until the third icon is gone, with 3 seconds as the limit in case one never lands.
    while (landed[2] == 0 && app->Clock().time - launched < 3) {
        // The position is noted before the frame runs, because the icon may be gone after it; last
        // thus holds where it was last seen.
        for (size_t k = 0; k < 3; ++k)
            if (icons[k]) last[k] = icons[k]->Position();
        Frames(1);
        most = std::max(most, board->flyingItems);
        for (size_t k = 0; k < 3; ++k)
            if (!icons[k] && landed[k] == 0) landed[k] = app->Clock().time - launched;
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(board->flyingItems, 0);
    // Speeds 2.6, 2.7 and 2.8: 0.4 x speed seconds in the air, plus the step they waited for.
    const double expected[] = {1.04, 1.08, 1.12};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The landings are only 0.04 s apart, less than this tolerance, so the order is checked by
        // itself below.
        EXPECT_NEAR(landed[k], expected[k], 0.045);
        EXPECT_NEAR(last[k].x, landings[k]->Position().x, 1e-4);
        EXPECT_NEAR(last[k].y, landings[k]->Position().y, 1e-4);
    }
    EXPECT_LT(landed[0], landed[1]);
    EXPECT_LT(landed[1], landed[2]);
}

// Two cookies drop the board's count from 3 to 1 at once, while the panel still shows 3 until the
// icons arrive.
TEST_F(BoardTargets, ThePanelCountsDownOnlyWhenAnIconLands) {
    Build({"2,3,5"});
    GameObject* panel = GameObject::Create("Panel");
    auto* target = panel->AddComponent<UITarget>();
    GameObject* slot = GameObject::Create("Slot1", panel);
    target->target1 = GameObject::Create("Icon", slot)->AddComponent<Image>();
    target->target1Amount = GameObject::Create("Amount", slot)->AddComponent<Text>();
    target->target1Tick = GameObject::Create("Tick", slot)->AddComponent<Image>();
    board->GetComponent<PlayBoardScreen>()->UITarget = target;
    Frames(1);
    ASSERT_EQ(target->target1Count, 3);
    board->CollectItem(Piece(I::COOKIE_5));
    board->CollectItem(Piece(I::COOKIE_5));
    EXPECT_EQ(board->target1Left, 1);
    // Half a second falls short of the flight, which takes about 1.04 s for the first icon.
    clock.Advance(0.5);
    EXPECT_EQ(target->target1Count, 3);
    EXPECT_EQ(target->target1Amount->text, "3");
    clock.RunUntil([&] { return board->flyingItems == 0; }, 3);
    EXPECT_EQ(target->target1Count, 1);
    EXPECT_EQ(target->target1Amount->text, "1");
}

TEST_F(BoardTargets, AFlightWithoutItsIconLandsInPlaceAndSaysSo) {
    Build({"2,1,5"});
    // Dropping the landing point leaves the flight without a destination. It must still end, or
    // flyingItems would stay above zero.
    board->target1.Reset();
    LogCapture log;
    board->CollectItem(Piece(I::COOKIE_5));
    clock.RunUntil([&] { return Icons("Flying Cookie").empty(); }, 3);
    EXPECT_TRUE(log.Contains("[Board] target slot 1 has no icon to fly to"));
    EXPECT_EQ(board->flyingItems, 0);
}

struct StarCase {
    int score;
    int stars;
};
class Stars : public BoardTargets, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, ScoreReachingAThresholdEarnsItsStar) {
    Build({"2,1,5"});
    board->score = GetParam().score;
    board->SetStars();
    EXPECT_EQ(board->star, GetParam().stars);
}

// Each threshold is tried one point below and exactly on it: 1999 still gives one star, 2000 gives
// two. Far above the last, the count stays at three.
INSTANTIATE_TEST_SUITE_P(Table, Stars,
                         ::testing::Values(StarCase{0, 0}, StarCase{999, 0}, StarCase{1000, 1},
                                           StarCase{1999, 1}, StarCase{2000, 2}, StarCase{2999, 2},
                                           StarCase{3000, 3}, StarCase{99999, 3}));

// points is the score of one piece times dropTime, and the state picks which piece score applies.
struct ScoreCase {
    GAME_STATE state;
    int dropTime;
    int points;
};
class PieceScore : public BoardTargets, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PieceScore, IsTheScoreOfAPieceTimesTheCascadeDepth) {
    Build({"2,1,5"});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    board->score = 100;
    board->state = GetParam().state;
    board->dropTime = GetParam().dropTime;
    board->AddItemScore(Piece(I::COOKIE_6));
    EXPECT_EQ(board->score, 100 + GetParam().points);
    // The pop-up of the piece's colour shows the points on the canvas.
    ASSERT_EQ(canvas->ChildCount(), 1);
    GameObject* popup = canvas->GetChild(0);
    EXPECT_EQ(popup->name, "CookieScoreYellow");
    GameObject* label = popup->Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(GetParam().points));
    // After one second of game time the pop-up must be gone from the canvas.
    clock.Advance(1.0);
    EXPECT_EQ(canvas->ChildCount(), 0);
}

// Normal play gives 20 x 1 and 20 x 3, the bonus 30 x 2. Depth 0 gives 0 points, yet the pop-up
// still appears with that number.
INSTANTIATE_TEST_SUITE_P(Table, PieceScore,
                         ::testing::Values(ScoreCase{GAME_STATE::WAITING_USER_SWAP, 1, 20},
                                           ScoreCase{GAME_STATE::WAITING_USER_SWAP, 3, 60},
                                           ScoreCase{GAME_STATE::PRE_WIN_AUTO_PLAYING, 2, 60},
                                           ScoreCase{GAME_STATE::WAITING_USER_SWAP, 0, 0}));

TEST_F(BoardTargets, PiecePointsGoToTheSceneCanvasThatStandsNow) {
    Build({"2,1,5"});
    auto makeCanvas = [] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        return canvas;
    };
    GameObject* first = makeCanvas();
    board->AddItemScore(Piece(I::COOKIE_6));
    EXPECT_EQ(first->ChildCount(), 1);
    // The canvas the screen found goes with its scene; the next points find its successor.
    app->GetWorld().DestroyImmediate(first);
    // Made only after the first is destroyed, so a canvas remembered from the earlier call cannot
    // serve for the next points.
    GameObject* second = makeCanvas();
    board->AddItemScore(Piece(I::COOKIE_6));
    // Only the second pop-up is here; the first went with its canvas.
    ASSERT_EQ(second->ChildCount(), 1);
    EXPECT_EQ(second->GetChild(0)->name, "CookieScoreYellow");
    EXPECT_EQ(second->GetChild(0)->LocalScale(), Vector3(1, 1, 1));
}

} // namespace
