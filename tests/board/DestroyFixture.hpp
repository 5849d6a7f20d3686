#pragma once

#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "progress/Configure.hpp"
#include "support/AppTest.hpp"

#include <functional>
#include <set>
#include <utility>

namespace cw::test {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// Colours 1, 2, 5 and 6 laid out so that no three of a colour line up: (2i + j) mod 4 along rows
// and columns never repeats next door.
inline int PatternGid(int i, int j) {
    const int gids[] = {kBlue, kGreen, kRed, kYellow};
    return gids[(2 * i + j) % 4];
}
inline int PatternColor(int i, int j) {
    const int colors[] = {1, 2, 5, 6};
    return colors[(2 * i + j) % 4];
}

// A square board of plain cookies in the pattern, four colours in play, the shipped timings.
inline nlohmann::json PatternLevel(int size) {
    nlohmann::json level = LevelJson(size, size);
    auto& items = LayerData(level, "item_layer");
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) items[static_cast<size_t>(i * size + j)] = PatternGid(i, j);
    level["properties"]["cookies"] = "1,1,0,0,1,1";
    return level;
}

// A board built from an inline level and played on the virtual clock.
class BoardTest : public AppTest {
protected:
    Board* Build(const nlohmann::json& level) {
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        configure->swapTime = 0.2f;
        configure->destroyTime = 0.2f;
        configure->dropTime = 0.1f;
        configure->changingTime = 0.25f;
        configure->scoreItem = 20;
        configure->finishedScoreItem = 30;
        configure->encouragingPopup = 3;
        configure->checkSwap = true;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = 7;
        EXPECT_TRUE(loader->LoadLevelText(level.dump(), "fixture")) << loader->Errors().at(0).Text();
        board = GameObject::Create("Board")->AddComponent<Board>();
        Frames(1);
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->moveLeft = 20;
        board->target1Left = 10; // a level still to be won
        board->dropTime = 1;
        return board;
    }

    Node* NodeAt(int i, int j) const { return board->GetNode(i, j); }
    Item* At(int i, int j) const {
        Node* n = board->GetNode(i, j);
        return n ? n->item.Get() : nullptr;
    }
    Item* Put(int i, int j, ITEM_TYPE kind) { return NodeAt(i, j)->ChangeNodeItemToTargetType(kind, false); }

    // Cells whose piece is being destroyed.
    Cells Destroying() const {
        Cells out;
        for (int i = 0; i < board->Rows(); ++i)
            for (int j = 0; j < board->Columns(); ++j)
                if (Item* p = At(i, j); p && p->destroying) out.insert({i, j});
        return out;
    }
    Cells Where(const std::function<bool(int, int)>& inside) const {
        Cells out;
        for (int i = 0; i < board->Rows(); ++i)
            for (int j = 0; j < board->Columns(); ++j)
                if (inside(i, j)) out.insert({i, j});
        return out;
    }

    bool Settled() const {
        return board->matching == 0 && board->destroyingItems == 0 && board->droppingItems == 0 &&
               board->flyingItems == 0 && !board->lockSwap && board->sameColorList.empty() &&
               board->changingList.empty() && board->state == GAME_STATE::WAITING_USER_SWAP;
    }
    // Steps until the board has settled; false when it has not within `limit` frames.
    bool Settle(int limit = 3000) {
        for (int f = 0; f < limit; ++f) {
            Frames(1);
            if (Settled()) return true;
        }
        return false;
    }

    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
};

} // namespace cw::test
