#include "GameFixture.hpp"

#include "board/Board.hpp"
#include "board/BoardBot.hpp"
#include "board/BoardCursor.hpp"
#include "board/Node.hpp"
#include "client/ClientConfig.hpp"
#include "play/Help.hpp"
#include "play/HelpPopup.hpp"
#include "play/UIWinPopup.hpp"
#include "progress/MapScene.hpp"
#include "progress/UILevelPopup.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace cw;
using namespace cw::test;

namespace {

// The game in TV mode, as a player with only a remote control plays it: arrows, OK and back.
class TvKeys : public GameFixture {
protected:
    TvKeys() {
        JObject tv;
        tv["TVMode"] = true;
        ClientConfig::SetRunValues(tv);
    }

    FocusNavigator& Focus() { return presentation->Focus(); }
    Component* Focused() { return Focus().FocusedComponent(); }

    void Key(KeyCode key) {
        input.KeyDown(key);
        Frames(1);
        input.KeyUp(key);
        Frames(1);
    }

    // Arrows toward `target` until it has the focus, looking at the screen as a player does.
    // A banner over the board (a "Great!") holds the focus back until it goes.
    bool Reach(IFocusable* target) {
        int presses = 0;
        for (int waited = 0; presses < 60 && waited < 600;) {
            Frames(1);
            IFocusable* now = Focus().Focused();
            if (now == target) return true;
            if (!now) {
                ++waited;
                continue;
            }
            const Vector2 d = target->FocusRect().Center() - now->FocusCursorRect().Center();
            const bool sideways = std::abs(d.x) > std::abs(d.y) || (presses % 7 == 6);
            Key(sideways ? (d.x < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow)
                         : (d.y < 0 ? KeyCode::UpArrow : KeyCode::DownArrow));
            ++presses;
        }
        return false;
    }
    bool ReachAndPress(Button* button) {
        if (!button || !Reach(button)) return false;
        Key(KeyCode::Return);
        return true;
    }

    // The cursor onto `from`, OK, and the arrow toward `to`.
    ::testing::AssertionResult SwapWithKeys(BoardCursor& cursor, const Node& from, const Node& to) {
        if (!Reach(&cursor)) return ::testing::AssertionFailure() << "the board never had the focus";
        for (int k = 0; k < 30 && (cursor.row != from.i || cursor.column != from.j); ++k)
            Key(cursor.row != from.i ? (cursor.row < from.i ? KeyCode::DownArrow : KeyCode::UpArrow)
                                     : (cursor.column < from.j ? KeyCode::RightArrow : KeyCode::LeftArrow));
        if (cursor.row != from.i || cursor.column != from.j)
            return ::testing::AssertionFailure()
                   << "the cursor stopped at " << cursor.row << "," << cursor.column;
        Key(KeyCode::Return);
        if (!cursor.picked) return ::testing::AssertionFailure() << "OK picked nothing";
        Key(to.i != from.i ? (to.i > from.i ? KeyCode::DownArrow : KeyCode::UpArrow)
                           : (to.j > from.j ? KeyCode::RightArrow : KeyCode::LeftArrow));
        return ::testing::AssertionSuccess();
    }
};

TEST_F(TvKeys, ALevelIsPlayedFromTheMapAndBackWithKeysOnly) {
    StartGame(30, true);
    Configure::instance()->scoreItem = 20;
    Configure::instance()->finishedScoreItem = 30;
    ASSERT_TRUE(Client::Ins()->Config->TVMode);
    ASSERT_TRUE(Focus().Enabled());
    OpenMap();
    Frames(5);
    Button* level1 = MapScene::Ins()->LevelButton(1)->GetComponentInChildren<Button>();
    // What the map opens by itself (the day's reward, what it pays) takes the focus first: OK on
    // each, as a player does, and the focus comes back to the level to play.
    // An offer OK cannot take (a video without a host) is declined with back.
    for (int k = 0; k < 10 && Focus().Focused() != level1; ++k) {
        Component* before = Focused();
        ASSERT_NE(before, nullptr);
        Key(KeyCode::Return);
        Frames(60);
        if (Focused() == before) {
            Key(KeyCode::Escape);
            Frames(60);
        }
    }
    ASSERT_EQ(Focus().Focused(), level1) << "the map's focus starts on the level to play, not "
                                         << (Focused() ? Focused()->gameObject()->Path() : "nothing");

    Key(KeyCode::Return);
    ASSERT_TRUE(clock.RunUntil([] { return UILevelPopup::Current() != nullptr; }, 3));
    Frames(30);
    ASSERT_TRUE(ReachAndPress(UILevelPopup::Current()->playButton.Get()));

    ASSERT_TRUE(clock.RunUntil([] { return Board::Ins() && Board::Ins()->Settled(); }, 20));
    BoardCursor* cursor = Board::Ins()->GetComponent<BoardCursor>();
    ASSERT_NE(cursor, nullptr);
    int moves = 0;
    const auto won = [this] {
        for (const auto& root : world().Roots())
            if (auto* win = root->GetComponentInChildren<UIWinPopup>();
                win && win->continueBtn && win->continueBtn->IsInteractable())
                return win;
        return static_cast<UIWinPopup*>(nullptr);
    };
    while (!won() && moves < 40) {
        ASSERT_TRUE(clock.RunUntil([&] { return won() || (Board::Ins() && Board::Ins()->Settled()); }, 30));
        if (won()) break;
        Board* board = Board::Ins();
        if (board->IsLevelCompleted() || board->moveLeft <= 0) {
            Frames(10);
            continue;
        }
        // A tutorial step that waits for its next button.
        if (Help* help = Help::Ins(); help && help->current && help->current->ActiveInHierarchy())
            if (GameObject* next = help->current->Find("Next"); next && next->ActiveInHierarchy()) {
                auto* button = next->GetComponent<HelpPopupButton>();
                ASSERT_TRUE(button && Reach(button));
                Key(KeyCode::Return);
                Frames(10);
                continue;
            }
        const auto move = BoardBot::Choose(*board, BoardBot::Kind::Greedy);
        ASSERT_TRUE(move);
        const int before = board->moveLeft;
        ASSERT_TRUE(SwapWithKeys(*cursor, *move->from, *move->to)) << "move " << moves;
        Frames(20);
        EXPECT_EQ(board->moveLeft, before - 1) << "the keys made a real move";
        ++moves;
    }
    ASSERT_TRUE(clock.RunUntil([&] { return won() != nullptr; }, 60));
    EXPECT_GT(GameData::Ins()->GetLevelScore(1), 0);
    Frames(60);
    ASSERT_TRUE(ReachAndPress(won()->continueBtn.Get()));
    ASSERT_TRUE(
        clock.RunUntil([] { return MapScene::Ins() != nullptr && !SceneTransition::isLoading(); }, 20));
    Frames(30);
    EXPECT_NE(Focus().Focused(), nullptr) << "the map has the focus again";
}

} // namespace

namespace {

// Level 2's first tutorial step in TV mode, with the board waiting for its swap.
class TvTutorial : public TvKeys {
protected:
    void SetUp() override {
        StartGame(400);
        GameData::Ins()->SaveOpendedLevel(2);
        LevelLoader::instance()->level = 2;
        LevelLoader::instance()->LoadLevel(false);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Play"));
        ASSERT_TRUE(clock.RunUntil([this] { return StepShown() && Board::Ins()->Settled(); }, 10));
        Frames(2);
        help = Help::Ins();
        board = Board::Ins();
        cursor = board->GetComponent<BoardCursor>();
        ASSERT_EQ(help->current->name, Help::StepName(2, 1));
    }
    static bool StepShown() {
        const Help* h = Help::Ins();
        return h && h->current && h->current->ActiveInHierarchy() && Board::Ins() &&
               Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP;
    }
    const Node& Cell(int order) const { return *board->nodes[static_cast<size_t>(order)].Get(); }
    // The step's Skip button moved over the cell, as on a screen with no room below the board.
    void SkipOver(int order) {
        GameObject* skip = help->current->Find("Skip");
        auto* rect = skip->GetComponent<RectTransform>();
        const auto* overlay = help->current->GetComponent<RectTransform>();
        Canvas::ForceUpdateCanvases();
        const Vector3 screen =
            Camera::Main()->WorldToScreenPoint(board->CellPosition(Cell(order).i, Cell(order).j));
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->SetAnchoredPosition(overlay->ScreenPointToLocal(screen.xy()));
        Canvas::ForceUpdateCanvases();
    }

    Help* help = nullptr;
    Board* board = nullptr;
    BoardCursor* cursor = nullptr;
};

struct RemoteSwap {
    const char* name;
    int coveredCell; // under the Skip button; -1 for none
    int refusedFrom, refusedTo;
    int allowedFrom, allowedTo;
};

class TvTutorialSwaps : public TvTutorial, public ::testing::WithParamInterface<RemoteSwap> {};

// A tutorial step takes from the remote exactly the swaps it takes from a finger: one the step does
// not ask for, or one from under the overlay's button, is refused and leaves the step up; the one it
// asks for is played and the next step follows.
TEST_P(TvTutorialSwaps, TheRemoteMakesOnlyTheSwapsAFingerCould) {
    const RemoteSwap& c = GetParam();
    if (c.coveredCell >= 0) SkipOver(c.coveredCell);
    const int moves = board->moveLeft;

    ASSERT_TRUE(SwapWithKeys(*cursor, Cell(c.refusedFrom), Cell(c.refusedTo)) ||
                (c.coveredCell == c.refusedFrom && !cursor->picked));
    Frames(30);
    EXPECT_EQ(board->moveLeft, moves);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_TRUE(help->current->ActiveInHierarchy()) << "the refused swap left the step up";
    EXPECT_EQ(help->current->name, Help::StepName(2, 1));

    ASSERT_TRUE(SwapWithKeys(*cursor, Cell(c.allowedFrom), Cell(c.allowedTo)));
    ASSERT_TRUE(clock.RunUntil([&] { return board->moveLeft == moves - 1 && board->Settled(); }, 20));
    ASSERT_TRUE(clock.RunUntil([this] { return StepShown(); }, 5));
    EXPECT_EQ(help->current->name, Help::StepName(2, 2));
}

INSTANTIATE_TEST_SUITE_P(Steps, TvTutorialSwaps,
                         // The step asks for cell 1 down to cell 8, from either side.
                         ::testing::Values(RemoteSwap{"AnotherSwap", -1, 9, 16, 1, 8},
                                           RemoteSwap{"ThePieceUnderTheButton", 1, 1, 8, 8, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The step's Skip button is reached from the board with the arrows, and OK on it skips the tutorial
// for good.
TEST_F(TvTutorial, TheRemoteReachesTheStepsSkipButton) {
    auto* skip = help->current->Find("Skip")->GetComponent<HelpPopupButton>();
    ASSERT_TRUE(Reach(cursor));
    ASSERT_TRUE(Reach(skip));
    Key(KeyCode::Return);
    EXPECT_FALSE(help->help);
    EXPECT_FALSE(Configure::instance()->touchIsSwallowed);
    EXPECT_TRUE(GameData::Ins()->GetHelpShow());
}

} // namespace
