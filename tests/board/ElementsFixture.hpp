#pragma once

#include "BoardFixture.hpp"

#include "engine/core/Random.hpp"

#include <map>
#include <string>
#include <vector>

namespace cw::test {

// Level properties by name, as the map editor writes them.
using Properties = std::map<std::string, std::string>;

// Boards with the moving elements: a picture in the letters of KindOf, the level's properties on
// top of the fixture's, and moves played the way a touch starts them.
class ElementsTest : public BoardTest {
protected:
    ElementsTest() { Random::Seed(12345); }

    Board* MakeWith(const std::vector<std::string>& picture, const Properties& properties) {
        nlohmann::json level = LevelOf(picture);
        for (const auto& [key, value] : properties) level["properties"][key] = value;
        return Build(level, picture);
    }

    // Any kind on a cell, replacing what stands there.
    Item* PutKind(int i, int j, ITEM_TYPE kind) {
        Node* node = At(i, j);
        if (node->item) world().DestroyImmediate(node->item->gameObject());
        node->item.Reset();
        return node->InstantiateItem(kind);
    }

    // A new move: the touch clears the once-per-move flags and the swap holds the board.
    void StartMove() {
        board->skipGenerateGingerbread = false;
        board->movingGingerbread = false;
        board->generatingGingerbread = false;
        board->pestEatingCooking = false;
        board->generatingPest = false;
        board->lockSwap = true;
        board->dropTime = 1;
        board->FindMatches();
    }

    bool Settled() const {
        return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && board->matching == 0 &&
               board->destroyingItems == 0 && board->droppingItems == 0 && board->flyingItems == 0;
    }
    bool PlayMove(int limit = 3000) {
        StartMove();
        for (int f = 0; f < limit; ++f) {
            Frames(1);
            if (Settled()) return true;
        }
        return false;
    }

    int CountOf(ITEM_TYPE kind) const {
        int n = 0;
        for (const Item* piece : board->GetListItems())
            if (piece && piece->type == kind) ++n;
        return n;
    }
    // Pieces drawn under the board: those on cells and any still in flight.
    int PiecesUnderBoard() const {
        return static_cast<int>(board->gameObject()->GetComponentsInChildren<Item>().size());
    }
    int PiecesOnCells() const {
        int n = 0;
        for (const Item* piece : board->GetListItems()) n += piece != nullptr;
        return n;
    }
};

} // namespace cw::test
