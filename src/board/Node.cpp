/*
 * Lets a cell find its neighbours, tell what its tile allows, and create the piece that lies on
 * it. GenerateItem first settles random placeholders through the current LevelLoader, and each
 * path then ends in InstantiateItem, which spawns the template and links piece and cell to each
 * other. Without a board, a needed level or a template, these calls return nullptr or -1.
 */
#include "board/Node.hpp"

#include "board/Board.hpp"
#include "board/BoardSpawn.hpp"
#include "board/Item.hpp"
#include "board/ItemKind.hpp"
#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"
#include "board/Tile.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Node);

int Node::OrderOnBoard() const {
    return board ? board->NodeOrder(i, j) : -1;
}

Node* Node::Neighbor(int di, int dj) const {
    // Rows grow downwards, so di = -1 is the cell above. Coordinates are passed on without a range
    // check, which leaves cells past the edge to GetNode.
    return board ? board->GetNode(i + di, j + dj) : nullptr;
}
Node* Node::TopNeighbor() const {
    return Neighbor(-1, 0);
}
Node* Node::BottomNeighbor() const {
    return Neighbor(1, 0);
}
Node* Node::LeftNeighbor() const {
    return Neighbor(0, -1);
}
Node* Node::RightNeighbor() const {
    return Neighbor(0, 1);
}
Node* Node::TopLeftNeighbor() const {
    return Neighbor(-1, -1);
}
Node* Node::TopRightNeighbor() const {
    return Neighbor(-1, 1);
}
Node* Node::BottomLeftNeighbor() const {
    return Neighbor(1, -1);
}
Node* Node::BottomRightNeighbor() const {
    return Neighbor(1, 1);
}

bool Node::CanStoreItem() const {
    // Pass-through tiles are left out here but accepted by CanGoThrough.
    return tile && (tile->type == TILE_TYPE::LIGHT_TILE || tile->type == TILE_TYPE::DARD_TILE);
}

bool Node::CanGoThrough() const {
    return tile && tile->type != TILE_TYPE::NONE;
}

Item* Node::GenerateItem(ITEM_TYPE type) {
    switch (type) {
    case ITEM_TYPE::NONE:
        return nullptr;
    case ITEM_TYPE::COOKIE_RAMDOM: {
        LevelLoader* level = LevelLoader::instance();
        return level ? InstantiateItem(level->RandomCookie()) : nullptr;
    }
    case ITEM_TYPE::GINGERBREAD_RANDOM:
        return GenerateRandomGingerbread();
    case ITEM_TYPE::ROCK_CANDY_RANDOM:
        return GenerateRandomRockCandy();
    default:
        return InstantiateItem(type);
    }
}

// Both random kinds take their colour from the cookie weights, not from the gingerbread weights.
Item* Node::GenerateRandomGingerbread() {
    LevelLoader* level = LevelLoader::instance();
    return level ? InstantiateItem(ItemKind::Gingerbread(level->RandomColor())) : nullptr;
}

Item* Node::GenerateRandomRockCandy() {
    LevelLoader* level = LevelLoader::instance();
    return level ? InstantiateItem(ItemKind::RockCandy(level->RandomColor())) : nullptr;
}

Item* Node::InstantiateItem(ITEM_TYPE type) {
    const std::string path = PrefabPath::Item(type);
    // The random placeholders have no path either, so they end here unless GenerateItem has
    // resolved them first.
    if (path.empty() || !board) return nullptr;
    Item* piece = SpawnBoardObject<Item>(path, gameObject(), "Item", board->NodeLocalPosition(i, j));
    if (!piece) return nullptr;
    piece->node = this;
    piece->board = board;
    piece->type = type;
    piece->color = ItemKind::ColorOf(type);
    // Set last, so a failed spawn leaves the cell's handle as it was. A piece already referred to
    // is replaced in the handle, not destroyed.
    item = piece;
    return piece;
}

} // namespace cw
