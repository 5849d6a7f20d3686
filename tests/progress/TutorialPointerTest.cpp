#include "GameFixture.hpp"

#include "board/Board.hpp"
#include "board/Node.hpp"
#include "play/Help.hpp"
#include "play/HelpPopup.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class TutorialPointer : public GameFixture {};

// Level 1's second step asks for one swap: the hand's fingertip (the top of its picture) must sit on
// the cell it asks the player to drag, then swipe towards the cell it is to be swapped with.
TEST_F(TutorialPointer, HandStartsOnTheCellTheStepAsksFor) {
    StartGame(30);
    LevelLoader::instance()->level = 1;
    LevelLoader::instance()->LoadLevel(false);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Play"));
    ASSERT_TRUE(clock.RunUntil([] { return Board::Ins() && Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    Help* help = Help::instance;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(clock.RunUntil([&] { return help->current && help->current->ActiveInHierarchy(); }, 10));
    help->current->GetComponent<HelpPopup>()->NextButtonUp();
    Frames(1);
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

} // namespace
