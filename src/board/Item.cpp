/*
 * Reads a piece's state from its cell's layers and from the level data, and recolours a piece.
 * Recolouring draws a colour from the level's list, turns it into a kind, then destroys the piece
 * and lets its cell generate the successor.
 */
#include "board/Item.hpp"

#include "board/Cage.hpp"
#include "board/Freeze.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(Item);

bool Item::IsFrozen() const {
    const Node* cell = node.Get();
    const Freeze* freeze = cell ? cell->freeze.Get() : nullptr;
    return freeze && freeze->type != FREEZE_TYPE::NONE;
}

bool Item::IsCaged() const {
    const Node* cell = node.Get();
    const Cage* cage = cell ? cell->cage.Get() : nullptr;
    return cage && cage->type == CAGE_TYPE::CAGE_1;
}

ITEM_TYPE Item::OriginCookieType() const {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !node) return ITEM_TYPE::NONE;
    const int order = node->OrderOnBoard();
    if (order < 0 || order >= static_cast<int>(level->itemLayerData.size())) return ITEM_TYPE::NONE;
    return level->itemLayerData[static_cast<size_t>(order)];
}

ITEM_TYPE Item::ChangeSpriteAndType(int itemColor) {
    // A number outside the colour range leaves the kind as it was.
    if (ItemKind::IsColor(itemColor)) type = ItemKind::PlainCookie(itemColor);
    return type;
}

Item* Item::GenerateColor(int except) {
    const LevelLoader* level = LevelLoader::instance();
    // Without colours to draw from, the piece survives and is itself the result.
    if (!level || level->usingColors.empty()) return this;
    const std::vector<int>& colors = level->usingColors;

    std::vector<int> taken;
    if (Node* n = node.Get()) {
        for (Node* around : {n->TopNeighbor(), n->LeftNeighbor(), n->RightNeighbor()})
            if (around && around->item) taken.push_back(around->item->color);
    }
    std::vector<int> candidates;
    for (int c : colors)
        if (c != except && std::find(taken.begin(), taken.end(), c) == taken.end()) candidates.push_back(c);

    // Fallback for when the neighbours and the excluded colour use up the whole list; it may
    // repeat a neighbour's colour.
    int chosen = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    if (!candidates.empty())
        chosen = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    // Only the fallback can get here, since candidates never contain the excluded colour.
    if (chosen == except) {
        // The next colour in play: "except modulo the colour count" could name a colour not in play,
        // or none at all.
        auto at = std::find(colors.begin(), colors.end(), except);
        // With colours 1, 3, 5, excluding 3 gives 5 and excluding 5 wraps round to 1. If the list
        // holds just the excluded colour, it is kept.
        if (at != colors.end()) chosen = std::next(at) == colors.end() ? colors.front() : *std::next(at);
    }

    color = chosen;
    const ITEM_TYPE kind = ChangeSpriteAndType(chosen);
    // The cell is read before the destruction, because the handle to it belongs to this piece.
    Node* cell = node.Get();
    gameObject()->GetWorld().DestroyImmediate(gameObject());
    // Nothing of this piece may be touched from here on.
    return cell ? cell->GenerateItem(kind) : nullptr;
}

} // namespace cw
