// One attempt's start and end: the bonus sequence, the VIP moves, the saved result, the
// encouragement banners, the five-moves piece, and a whole attempt in the shipped play scene.
#include "BoardFixture.hpp"

#include "board/PrefabPath.hpp"
#include "meta/VIPManager.hpp"
#include "play/PlayBoardScreen.hpp"
#include "play/SkipSettlementBtn.hpp"
#include "play/UITarget.hpp"
#include "progress/GameData.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Random.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include "../startup/TempFolder.hpp"

#include <filesystem>

using namespace cw;
using namespace cw::test;

namespace {

// Ten plain cookies among marshmallows, no line anywhere.
const std::vector<std::string> kTenCookies = {"bgMr", "grMb", "MMyo", "obMM"};
// Only two plain cookies.
const std::vector<std::string> kTwoCookies = {"MMMM", "MbMM", "MMgM", "MMMM"};

int Specials(const Board& board) {
    int n = 0;
    for (const Item* item : board.GetListItems())
        if (item && (item->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(item->type))) ++n;
    return n;
}

class LevelFlow : public BoardTest {
protected:
    LevelFlow() {
        Random::Seed(12345);
        std::filesystem::create_directories(store_ / "store");
        KeyValueStore::SetDefaultFolder(store_ / "store");
    }
    ~LevelFlow() override {
        world().DestroyAll();
        KeyValueStore::SetDefaultFolder({});
    }

    // The board and, for the popups it opens, a canvas and openers on real templates.
    Board* Open(const std::vector<std::string>& picture) {
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Board* b = Make(picture);
        configure->scoreItem = 20;
        configure->finishedScoreItem = 30;
        b->amazingPopup = Opener("Prefabs/PlayScene/UI/AmazingPopup");
        b->excellentPopup = Opener("Prefabs/PlayScene/UI/ExcellentPopup");
        b->greatPopup = Opener("Prefabs/PlayScene/UI/GreatPopup");
        b->completedPopup = Opener("Prefabs/PlayScene/UI/CompletedPopup");
        GameObject* skip = GameObject::Create("SkipSettlement");
        skipButton = GameObject::Create("SkipButton", skip);
        skipButton->SetActive(false);
        skipBtn = skip->AddComponent<SkipSettlementBtn>();
        skipBtn->jumpGameBtn = Handle<GameObject>(skipButton);
        Frames(1);
        return b;
    }
    PopupOpener* Opener(const char* path) {
        auto* opener = GameObject::Create(path)->AddComponent<PopupOpener>();
        opener->popupPrefab = path;
        return opener;
    }

    // The move that met the targets has settled with `moves` left.
    void TargetsMet(int moves) {
        board->target1Left = 0;
        board->moveLeft = moves;
        board->FindMatches();
    }
    // Steps until `done` holds; false when it never does within `seconds`.
    template <typename F> bool RunUntil(F done, double seconds = 60) {
        for (int k = 0; k < static_cast<int>(seconds / 0.02); ++k) {
            if (static_cast<bool>(done())) return true;
            Frames(1);
        }
        return static_cast<bool>(done());
    }
    bool Won() { return board->state == GAME_STATE::OPENING_POPUP && !board->BonusRunning(); }

    TempFolder store_;
    GameData* data = nullptr;
    SkipSettlementBtn* skipBtn = nullptr;
    GameObject* skipButton = nullptr;
};

TEST_F(LevelFlow, BonusTurnsEveryLeftMoveIntoABreakerAndFiresThemBeforeTheWin) {
    Open(kTenCookies);
    TargetsMet(3);
    ASSERT_TRUE(RunUntil([&] { return board->state == GAME_STATE::OPENING_POPUP; }));
    EXPECT_EQ(board->dropTime, 1);
    ASSERT_TRUE(RunUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }));
    EXPECT_TRUE(skipButton->ActiveSelf());
    // Three stars fly, one per left-over move.
    ASSERT_TRUE(RunUntil([&] { return board->moveLeft == 0; }));
    Frames(20); // the last star lands and its cookie turns; the firing starts 0.6 s after that
    EXPECT_EQ(Specials(*board), 3);
    ASSERT_TRUE(RunUntil([&] { return Won(); }));
    EXPECT_EQ(Specials(*board), 0);
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_FALSE(skipButton->ActiveSelf());
    EXPECT_GT(board->score, 0);
    EXPECT_EQ(data->GetLevelScore(7), board->score);
}

TEST_F(LevelFlow, SkipPaysTheLeftMovesAndSpecialsAndWinsAtOnce) {
    Open(kTwoCookies);
    GameObject* bottom = GameObject::Create("Bottom");
    skipBtn->bottom = Handle<GameObject>(bottom);
    TargetsMet(6);
    ASSERT_TRUE(RunUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }));
    // No more stars than plain cookies: four moves stay.
    ASSERT_TRUE(RunUntil([&] { return board->moveLeft == 4; }));
    Frames(26); // the last star lands, the panel's slide ends, the firing has not begun
    // The skip button shows and the panel below makes way for it.
    EXPECT_TRUE(skipButton->ActiveSelf());
    EXPECT_FLOAT_EQ(bottom->LocalPosition().y, SkipSettlementBtn::kBottomY);
    EXPECT_EQ(board->moveLeft, 4);
    const int before = board->score;
    const int specials = Specials(*board);
    EXPECT_EQ(specials, 2);
    skipBtn->OnClick();
    EXPECT_EQ(board->score, before + 180 * (4 + specials));
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_FALSE(board->BonusRunning());
    EXPECT_FALSE(skipButton->ActiveSelf());
    EXPECT_EQ(data->GetLevelScore(7), board->score);
    // The stopped bonus fires nothing more.
    const int after = board->score;
    Frames(100);
    EXPECT_EQ(board->moveLeft, 4);
    EXPECT_EQ(board->score, after);
}

TEST_F(LevelFlow, TheVipGetsFiveMovesOnceThenTheLosePopup) {
    struct Case {
        bool vip;
        int movesAfterFirstEnd;
        GAME_STATE stateAfterFirstEnd;
    };
    for (const Case c :
         {Case{false, 0, GAME_STATE::OPENING_POPUP}, Case{true, 5, GAME_STATE::WAITING_USER_SWAP}}) {
        SCOPED_TRACE(c.vip);
        Restart();
        VIPManager::Ensure()->isVip = c.vip;
        Open(kTenCookies);
        board->moveLeft = 0;
        board->FindMatches();
        Frames(60);
        EXPECT_EQ(board->moveLeft, c.movesAfterFirstEnd);
        EXPECT_EQ(board->state, c.stateAfterFirstEnd);
        if (!c.vip) continue;
        board->moveLeft = 0;
        board->FindMatches();
        Frames(60);
        EXPECT_EQ(board->moveLeft, 0);
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    }
}

TEST_F(LevelFlow, SavingKeepsTheBestAndOpensOnlyTheNextOfTheHighestLevel) {
    struct Case {
        int level, opened, maxLevel, savedBefore, score, star, openedAfter, bestScore;
    };
    // score thresholds of the fixture level: 100, 200, 300
    const Case cases[] = {
        {3, 10, 10, 500, 250, 2, 10, 500}, // a replay opens nothing and keeps the better score
        {7, 7, 10, 0, 320, 3, 8, 320},     // the highest level opens the next
        {10, 10, 10, 0, 150, 1, 10, 150},  // the last level opens nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        Open(kTenCookies);
        configure->maxLevel = c.maxLevel;
        loader->level = c.level;
        data->SaveOpendedLevel(c.opened);
        if (c.savedBefore) data->SaveLevelStatistics(c.level, c.savedBefore, 3);
        board->score = c.score;
        board->SaveLevelInfo();
        EXPECT_EQ(board->star, c.star);
        EXPECT_EQ(data->GetOpendedLevel(), c.openedAfter);
        EXPECT_EQ(data->GetLevelScore(c.level), c.bestScore);
        EXPECT_EQ(data->GetLevelStar(c.level), c.savedBefore ? 3 : c.star);
    }
}

TEST_F(LevelFlow, DeepCascadesEncourageButNotOnTheWinningMove) {
    struct Case {
        int depth;
        bool completed;
        bool shown;
    };
    for (const Case c : {Case{3, false, true}, Case{2, false, false}, Case{3, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.completed);
        Restart();
        Open(kTenCookies);
        configure->encouragingPopup = 3;
        board->dropTime = c.depth;
        if (c.completed) board->target1Left = 0;
        board->FindMatches();
        RunUntil([&] { return board->showingInspiringPopup; }, 1);
        const int open = (board->amazingPopup->insPopup ? 1 : 0) + (board->excellentPopup->insPopup ? 1 : 0) +
                         (board->greatPopup->insPopup ? 1 : 0);
        EXPECT_EQ(open, c.shown ? 1 : 0);
        EXPECT_EQ(board->showingInspiringPopup, c.shown);
        if (!c.shown) continue;
        Frames(105); // closed after 1 s, the flag cleared 1 s later
        EXPECT_FALSE(board->showingInspiringPopup);
        Frames(30);
        EXPECT_FALSE(board->amazingPopup->insPopup || board->excellentPopup->insPopup ||
                     board->greatPopup->insPopup);
    }
}

TEST_F(LevelFlow, AFiveMovesPieceClearedInTheBonusAddsMovesTheBonusLeaves) {
    Open(kTenCookies);
    TargetsMet(3);
    ASSERT_TRUE(
        RunUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING && board->moveLeft == 0; }));
    board->AddMosesItemDestory(At(2, 0));
    ASSERT_TRUE(RunUntil([&] { return Won(); }));
    EXPECT_EQ(board->moveLeft, 5);
}

// A whole attempt in the shipped play scene: the target popup, the icons' flight, play, a win.
TEST_F(LevelFlow, AWholeAttemptFromTheTargetPopupToTheSavedStars) {
    data = GameObject::Create("GameData")->AddComponent<GameData>();
    loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    Frames(1);
    loader->level = 7;
    ASSERT_TRUE(loader->LoadLevelText(LevelOf(kTenCookies).dump(), "fixture"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Play"));
    Frames(2);
    board = Board::Ins();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(board->moveLeft, 20);
    Configure::instance()->beginFiveMoves = true; // chosen on the map
    ASSERT_TRUE(RunUntil([&] { return board->targetPopup->insPopup; }, 1));
    GameObject* popup = board->targetPopup->insPopup.Get();
    auto* copy = popup->GetChild(1)->GetComponent<UITarget>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Icon(1)->gameObject()->ActiveInHierarchy());
    // After a second the icons leave the popup for the display.
    ASSERT_TRUE(RunUntil([&] { return world().Find("Flying Cookie") != nullptr; }, 1.2));
    EXPECT_FALSE(copy->Icon(1)->gameObject()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 1));
    EXPECT_FALSE(Configure::instance()->beginFiveMoves); // its banner shows once
    ASSERT_TRUE(RunUntil([&] { return world().Find("Flying Cookie") == nullptr; }, 5));
    EXPECT_EQ(board->GetComponent<PlayBoardScreen>()->UITarget->Count(1),
              10); // the opening's flight counts nothing

    board->score = 250;
    TargetsMet(2);
    ASSERT_TRUE(RunUntil([&] { return Won(); }));
    EXPECT_GE(board->star, 2);
    EXPECT_EQ(data->GetLevelStar(7), board->star);
    EXPECT_EQ(data->GetLevelScore(7), board->score);
    EXPECT_EQ(data->GetOpendedLevel(), 1); // level 7 was not the highest opened
}

} // namespace
