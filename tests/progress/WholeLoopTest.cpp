#include "GameFixture.hpp"

#include "board/Board.hpp"
#include "board/BoardBot.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "meta/DailyTask.hpp"
#include "meta/DailyTaskPopup.hpp"
#include "play/UIWinPopup.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "progress/MapScene.hpp"
#include "progress/UILevel.hpp"
#include "progress/UILevelPopup.hpp"
#include "ui/Popup.hpp"
#include "startup/SceneTransition.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class WholeLoop : public GameFixture {
protected:
    // The open win popup, once it is on the scene's canvas.
    UIWinPopup* OpenWinPopup() {
        GameObject* canvas = world().Find("Canvas");
        return canvas ? canvas->GetComponentInChildren<UIWinPopup>() : nullptr;
    }
};

// The map, level 1's popup, Play, a won attempt played through the board's own drag path, the
// win popup's continue, and back on the map with level 2 opened and its popup waiting.
TEST_F(WholeLoop, FromTheMapThroughAWonLevelBackToTheNextLevelsPopup) {
    StartGame(30, true);
    // The first scene's tuning values, which the bare fixture does not bring.
    Configure::instance()->scoreItem = 20;
    Configure::instance()->finishedScoreItem = 30;
    // One won level finishes today's level task.
    GameData::Ins()->ConfigureJson["TaskList"]["2"]["Target"] = 1;
    OpenMap();
    MapScene::Ins()->LevelButton(1)->GetComponent<UILevel>()->OnClick();
    Frames(2);
    UILevelPopup* popup = UILevelPopup::Current();
    ASSERT_NE(popup, nullptr);
    popup->OnPlayClick();
    ASSERT_TRUE(clock.RunUntil([] { return Board::Ins() && Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    EXPECT_EQ(LevelLoader::instance()->level, 1);

    Board* board = Board::Ins();
    // Play until the win popup opens: swaps where the bot sees a line, the board does the rest.
    auto winPopup = [this] { return OpenWinPopup(); };
    for (int move = 0; move < 40 && !winPopup(); ++move) {
        ASSERT_TRUE(clock.RunUntil([&] { return winPopup() || (board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap); }, 30));
        if (winPopup()) break;
        auto choice = BoardBot::Choose(*board, BoardBot::Kind::Greedy);
        ASSERT_TRUE(choice.has_value());
        const Vector3 from = board->CellPosition(choice->from->i, choice->from->j);
        const Vector3 to = board->CellPosition(choice->to->i, choice->to->j);
        input.DragWorld(from, from + (to - from) * 0.5f, 4);
    }
    ASSERT_TRUE(clock.RunUntil([&] { return winPopup() != nullptr; }, 30))
        << "level 1 was not won: moves left " << board->moveLeft << ", target left " << board->target1Left
        << ", state " << static_cast<int>(board->state);
    EXPECT_EQ(GameData::Ins()->GetOpendedLevel(), 2);
    EXPECT_GT(GameData::Ins()->GetLevelStar(1), 0) << "score " << board->score;
    ASSERT_NE(DailyTask::Ins(), nullptr);
    EXPECT_TRUE(DailyTask::Ins()->IsComplete(TaskType::PassLelve));

    // Continue: back to the map, which opens level 2's popup on arrival.
    UIWinPopup* win = winPopup();
    ASSERT_TRUE(clock.RunUntil(
        [&] { return win->continueBtn && win->continueBtn->IsActiveAndEnabled() && win->continueBtn->IsInteractable(); },
        10));
    log.Clear();
    win->continueBtn->Press();
    EXPECT_EQ(Configure::instance()->autoPopup, 2);
    EXPECT_TRUE(clock.RunUntil([&] { return log.Contains("[Scene] loaded Map"); }, 10));
    ASSERT_TRUE(clock.RunUntil([] { return MapScene::Ins() && UILevelPopup::Current(); }, 10));
    EXPECT_EQ(LevelLoader::instance()->level, 2);

    // The level task is claimed from the map's daily-task popup.
    UILevelPopup::Current()->gameObject()->GetComponent<Popup>()->Close();
    Frames(30);
    const int coins = GameData::Ins()->PlayerCoin();
    ASSERT_TRUE(MapScene::Ins()->dailyTaskBtn->ActiveSelf());
    MapScene::Ins()->dailyTaskBtn->GetComponent<Button>()->Press();
    Frames(2);
    DailyTaskPopup* row = nullptr;
    for (DailyTaskPopup* r : world().Find("Canvas")->GetComponentsInChildren<DailyTaskPopup>())
        if (r->Type() == TaskType::PassLelve) row = r;
    ASSERT_NE(row, nullptr);
    row->goBtn->GetComponent<Button>()->Press();
    EXPECT_TRUE(DailyTask::Ins()->IsReceived(TaskType::PassLelve));
    EXPECT_GT(GameData::Ins()->PlayerCoin(), coins);
}

} // namespace
