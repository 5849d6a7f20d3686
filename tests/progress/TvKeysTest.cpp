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
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FocusNavigator.hpp"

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
    ~TvKeys() override { ClientConfig::SetRunValues(JObject()); }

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
    ASSERT_TRUE(clock.RunUntil([] { return MapScene::Ins() != nullptr && !SceneTransition::isLoading; }, 20));
    Frames(30);
    EXPECT_NE(Focus().Focused(), nullptr) << "the map has the focus again";
}

} // namespace
