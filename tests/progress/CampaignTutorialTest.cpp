#include "GameFixture.hpp"

#include "board/Board.hpp"
#include "board/BoardBot.hpp"
#include "board/Node.hpp"
#include "play/Help.hpp"
#include "play/HelpPopup.hpp"
#include "ui/TextLocalizedHelper.hpp"

#include "engine/input/InputInjector.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace cw;
using namespace cw::test;

namespace {

struct LaterTutorial {
    int level;
    std::vector<int> pointAt; // the cells the hand shows: a swap, one cell, or none
    bool gotIt;               // swaps neither hide nor end the step; its button says "Got it"
    int movesGained = -1;     // moves left after the first move, against before it
};

class CampaignTutorial : public GameFixture, public ::testing::WithParamInterface<LaterTutorial> {};

// The shipped level plays its tutorial: the step shows with its text, the hand points where the
// board was drawn for it, and the move it asks for is taken and ends the tutorial, for good.
TEST_P(CampaignTutorial, ShowsItsStepAndEndsAfterTheMoveItAsksFor) {
    const LaterTutorial& t = GetParam();
    StartGame(400);
    LevelLoader::instance()->level = t.level;
    LevelLoader::instance()->LoadLevel(false);
    ASSERT_TRUE(LevelLoader::instance()->IsPlayable());
    ASSERT_TRUE(SceneManager::LoadSceneNow("Play"));
    Help* help = nullptr;
    ASSERT_TRUE(clock.RunUntil(
        [&] {
            help = Help::Ins();
            return help && help->current && help->current->ActiveInHierarchy() && Board::Ins() &&
                   Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP && Board::Ins()->Settled();
        },
        10));
    Frames(2);
    EXPECT_EQ(help->current->name, Help::StepName(t.level, 1));
    HelpPopup* popup = help->current->GetComponent<HelpPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->pointAt, t.pointAt);
    EXPECT_EQ(popup->gameObject()->Find("Skip")->GetComponentInChildren<TextLocalizedHelper>()->Key,
              t.gotIt ? "Help_GotIt" : "Help_Skip");

    Board* board = Board::Ins();
    const int moves = board->moveLeft;
    const Node* from = nullptr;
    const Node* to = nullptr;
    if (t.pointAt.size() == 2) {
        from = board->nodes[static_cast<size_t>(t.pointAt[0])].Get();
        to = board->nodes[static_cast<size_t>(t.pointAt[1])].Get();
    } else {
        std::optional<BoardBot::Move> move = BoardBot::Choose(*board, BoardBot::Kind::Greedy);
        ASSERT_TRUE(move);
        from = move->from;
        to = move->to;
    }
    InputInjector input(clock);
    const Vector3 start = board->CellPosition(from->i, from->j);
    input.DragWorld(start, start + (board->CellPosition(to->i, to->j) - start) * 0.5f, 4);
    ASSERT_TRUE(clock.RunUntil([&] { return board->moveLeft != moves && board->Settled(); }, 20))
        << "the swap the step asks for was not taken";
    EXPECT_EQ(board->moveLeft - moves, t.movesGained) << "level " << t.level;
    Frames(3);
    EXPECT_FALSE(help->help) << "level " << t.level;
    EXPECT_TRUE(GameData::Ins()->GetHelpShow()) << "level " << t.level;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CampaignTutorial,
    // Level 41's swap breaks the five-moves piece: one move spent, five won.
    ::testing::Values(LaterTutorial{41, {22, 31}, false, 4}, LaterTutorial{61, {22, 31}, false},
                      LaterTutorial{101, {31, 40}, false}, LaterTutorial{141, {45, 46}, false},
                      LaterTutorial{191, {22, 31}, false}, LaterTutorial{301, {22, 31}, true},
                      LaterTutorial{341, {45}, true}, LaterTutorial{371, {}, true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
