#include "GameFixture.hpp"

#include "board/Board.hpp"
#include "board/Node.hpp"
#include "play/Help.hpp"
#include "play/HelpPopup.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class TutorialPointer : public GameFixture {
protected:
    // Level `level`'s play scene with its first tutorial step showing.
    HelpPopup* FirstStep(int level) {
        LevelLoader::instance()->level = level;
        LevelLoader::instance()->LoadLevel(false);
        if (!SceneManager::LoadSceneNow("Play")) return nullptr;
        Help* help = nullptr;
        clock.RunUntil(
            [&] {
                help = Help::Ins();
                return help && help->current && help->current->ActiveInHierarchy() && Board::Ins() &&
                       Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP;
            },
            10);
        Frames(2); // the overlay's own start
        return help && help->current ? help->current->GetComponent<HelpPopup>() : nullptr;
    }
};

// Level 1's second step asks for one swap: the hand's fingertip (the top of its picture) must sit on
// the cell it asks the player to drag, then swipe towards the cell it is to be swapped with.
TEST_F(TutorialPointer, HandStartsOnTheCellTheStepAsksFor) {
    StartGame(30);
    HelpPopup* first = FirstStep(1);
    ASSERT_NE(first, nullptr);
    first->NextButtonUp();
    Frames(1);
    Help* help = Help::Ins();
    ASSERT_TRUE(help->current);
    HelpPopup* popup = help->current->GetComponent<HelpPopup>();
    ASSERT_EQ(popup->pointAt.size(), 2u);

    clock.Advance(0.25f);
    Layout();
    const Node* node = Board::Ins()->nodes[static_cast<size_t>(popup->pointAt[0])].Get();
    const Vector3 world = Board::Ins()->CellPosition(node->i, node->j);
    const Vector3 cell = Camera::Main()->WorldToScreenPoint(world);
    const float cellSize = Camera::Main()->WorldToScreenPoint(world + Vector3{1, 0, 0}).x - cell.x;
    const Rect hand = popup->arrow->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(hand.Center().x, cell.x, cellSize * 0.5f);
    // Screen rects grow downwards: the fingertip is the rect's top edge.
    EXPECT_NEAR(hand.yMin(), cell.y, cellSize * 0.5f)
        << "hand " << hand.yMin() << ".." << hand.yMax() << ", cell " << cell.y;
    clock.Advance(HelpPopup::kArrowLeg * 0.5f);
    Layout();
    const Rect later = popup->arrow->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(later.yMin(), hand.yMin() + cellSize * 0.25f) << "the hand does not swipe";
}

// The speech bubble sits under the board, on seven-row boards as on the taller ones.
TEST_F(TutorialPointer, BubbleLeavesTheBoardUncovered) {
    StartGame(30);
    for (int level : {1, 2, 7}) {
        HelpPopup* popup = FirstStep(level);
        ASSERT_NE(popup, nullptr) << "level " << level;
        Layout();
        const Board* board = Board::Ins();
        const Vector3 last = Board::Ins()->CellPosition(board->Rows() - 1, 0);
        const float bottom = Camera::Main()->WorldToScreenPoint(last).y + 0.5f * Board::kNodeSize * 100 * 0.9f;
        const Rect bubble = popup->gameObject()->Find("Bubble")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(bubble.yMin(), bottom) << "level " << level;
        EXPECT_LE(bubble.yMax(), static_cast<float>(Screen::Height())) << "level " << level;
        world().DestroyScene();
        Frames(1);
    }
}

// A booster step points at the tray under the board: its bubble and Skip sit in the gap between the
// board's bottom row and the tray, covering neither.
TEST_F(TutorialPointer, BoosterStepsLeaveTheBoardAndTheTrayUncovered) {
    StartGame(30);
    for (int level : {12, 14, 15, 18, 25}) {
        HelpPopup* popup = FirstStep(level);
        ASSERT_NE(popup, nullptr) << "level " << level;
        Layout();
        Board* board = Board::Ins();
        const Vector3 last = board->CellPosition(board->Rows() - 1, 0);
        const float bottom = Camera::Main()->WorldToScreenPoint(last).y + 0.5f * Board::kNodeSize * 100 * 0.9f;
        const Rect tray = world().Find("Canvas/BoosterPanel/Tray")->GetComponent<RectTransform>()->ScreenRect();
        for (const char* part : {"Bubble", "Skip"}) {
            const Rect r = popup->gameObject()->Find(part)->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.yMin(), bottom) << "level " << level << ": " << part << " covers the board";
            EXPECT_LE(r.yMax(), tray.yMin()) << "level " << level << ": " << part << " covers the tray";
        }
        world().DestroyScene();
        Frames(1);
    }
}

} // namespace
