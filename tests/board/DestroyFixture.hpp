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
        for (int j = 0; j < size; ++j)
            items[static_cast<size_t>(i * size + j)] = PatternGid(i, j);
    level["properties"]["cookies"] = "1,1,0,0,1,1";
    return level;
}

// A board built from an inline level and played on the virtual clock.
class ResolveTest : public AppTest {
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
        // The opening shows the targets first; the tests play from the first swap on.
        for (int k = 0; k < 200 && board->state == GAME_STATE::OPENING_POPUP; ++k) Frames(1);
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->moveLeft = 20;
        board->target1Left = 10000; // a level still to be won, however many pieces the moves clear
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

    int MovableColor(int i, int j) const {
        const Item* p = At(i, j);
        return p && p->Matchable() && p->Movable() ? p->color : 0;
    }
    // Whether exchanging cells a and b lines up three through either of them.
    bool MakesLine(Cell a, Cell b) const {
        auto colour = [&](int i, int j) {
            const Cell c{i, j};
            return c == a   ? MovableColor(b.first, b.second)
                   : c == b ? MovableColor(a.first, a.second)
                            : MovableColor(i, j);
        };
        for (const Cell& at : {a, b}) {
            const auto [i, j] = at;
            const int c = colour(i, j);
            if (c == 0) continue;
            int row = 1, col = 1;
            for (int k = j - 1; k >= 0 && colour(i, k) == c; --k)
                ++row;
            for (int k = j + 1; k < board->Columns() && colour(i, k) == c; ++k)
                ++row;
            for (int k = i - 1; k >= 0 && colour(k, j) == c; --k)
                ++col;
            for (int k = i + 1; k < board->Rows() && colour(k, j) == c; ++k)
                ++col;
            if (row >= 3 || col >= 3) return true;
        }
        return false;
    }
    // Drags the first piece, in cell order, whose swap to the right or downwards makes a line.
    bool SwapFirstMove() {
        for (int i = 0; i < board->Rows(); ++i)
            for (int j = 0; j < board->Columns(); ++j) {
                if (!MovableColor(i, j)) continue;
                if (MovableColor(i, j + 1) && MakesLine({i, j}, {i, j + 1})) {
                    At(i, j)->SwapDirection(Vector3(-0.5f, 0, 0));
                    return true;
                }
                if (MovableColor(i + 1, j) && MakesLine({i, j}, {i + 1, j})) {
                    At(i, j)->SwapDirection(Vector3(0, 0.5f, 0));
                    return true;
                }
            }
        return false;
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
