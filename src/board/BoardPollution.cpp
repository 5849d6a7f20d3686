// Pollution: after every move in which none of it was destroyed, it takes one edible piece beside it.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>

namespace cw {

std::vector<Item*> Node::GetNeiBorCanToPollution() const {
    std::vector<Item*> found;
    for (const Node* beside : {TopNeighbor(), LeftNeighbor(), RightNeighbor(), BottomNeighbor()})
        if (beside && beside->item && beside->item->IsCanChangeToPollution()) found.push_back(beside->item.Get());
    return found;
}

std::vector<Item*> Board::GetPollutionOnBoard() const {
    std::vector<Item*> found;
    for (Item* piece : GetListItems())
        if (piece && piece->IsPollution()) found.push_back(piece);
    return found;
}

std::vector<Item*> Board::GetPollutionNeiBorItemOnBoard() const {
    std::vector<Item*> found;
    for (const Item* pollution : GetPollutionOnBoard()) {
        if (!pollution->node) continue;
        for (Item* beside : pollution->node->GetNeiBorCanToPollution())
            if (std::find(found.begin(), found.end(), beside) == found.end()) found.push_back(beside);
    }
    return found;
}

void Board::GeneratePollution() {
    const std::vector<Item*> reachable = GetPollutionNeiBorItemOnBoard();
    if (reachable.empty()) return;
    // One piece a move, however much pollution there is.
    Item* taken = reachable[static_cast<size_t>(Random::Range(0, static_cast<int>(reachable.size())))];
    if (Node* cell = taken->node.Get()) cell->ChangeNodeItemToTargetType(ITEM_TYPE::Pollution, false);
}

} // namespace cw
