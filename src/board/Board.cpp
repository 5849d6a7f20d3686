/*
 * Gives the board its grid: cell look-up, cell positions, the check that a level can be played,
 * and the pass-through markers and collectible boxes placed on cells. Sizes come from the
 * LevelLoader singleton at each call, and without a loader the board counts zero rows and columns.
 * The first cell's position is the exception: it is worked out once and kept, so the level has to
 * be loaded before a position is first asked for. Boxes and markers hang under node objects, so
 * the nodes must exist before them.
 */
#include "board/Board.hpp"

#include "board/BoardGenerator.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "board/Tile.hpp"
#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Templates.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Board);

void Board::Awake() {
    Singleton<Board>::Awake();
    LevelLoader* level = LevelLoader::instance();
    // Level number 0 counts as nothing loaded yet; a level loaded beforehand is kept as it is.
    if (level && level->level == 0) level->LoadLevel(true);
    flyPrefab = Templates::Load(PrefabPath::FlyItem);
}

BoardScreen& Board::Screen() const {
    // Shows nothing and keeps no state, so every bare board shares it.
    static BoardScreen none;
    // Callers can call the screen without a null check.
    return screen_ ? *screen_ : none;
}

int Board::Rows() const {
    const LevelLoader* level = LevelLoader::instance();
    return level ? level->row : 0;
}

int Board::Columns() const {
    const LevelLoader* level = LevelLoader::instance();
    return level ? level->column : 0;
}

Node* Board::GetNode(int row, int column) const {
    // The hottest look-up of the rules: the level's size is read once, not through Rows() and Columns().
    const LevelLoader* level = LevelLoader::instance();
    if (!level || row < 0 || column < 0 || row >= level->row || column >= level->column) return nullptr;
    // With 9 columns, cell (2, 3) is order 21. Without the column check above, (2, 9) would give
    // 27 and quietly return cell (3, 0).
    const size_t order = static_cast<size_t>(column + row * level->column);
    // The node list can be shorter than the level's grid, for instance before generation.
    return order < nodes.size() ? nodes[order].Get() : nullptr;
}

Vector3 Board::CalculateFirstNodePosition() const {
    return {-(static_cast<float>(Columns()) - 1) * kNodeSize * 0.5f,
            (static_cast<float>(Rows()) - 1) * kNodeSize * 0.5f - 1, 0};
}

Vector3 Board::NodeLocalPosition(int i, int j) {
    // A zero vector stands for "not calculated yet". On a 9 x 9 level the first position is
    // (-3.84, 2.84); the + 1 below cancels the - 1 in it, so cell (0, 0) lands at (-3.84, 3.84)
    // and cell (4, 4) at the origin.
    if (firstNodePosition == Vector3()) firstNodePosition = CalculateFirstNodePosition();
    return {firstNodePosition.x + static_cast<float>(j) * kNodeSize,
            firstNodePosition.y - static_cast<float>(i) * kNodeSize + 1, 0};
}

Vector3 Board::ColumnFirstItemPosition(int i, int j) const {
    // Stops at the first missing node too, not only below the last row.
    for (Node* node = GetNode(i, j); node; node = GetNode(++i, j))
        if (node->item) return node->item->gameObject()->Position();
    return {};
}

std::vector<Item*> Board::GetListItems() const {
    std::vector<Item*> items;
    items.reserve(nodes.size());
    // Nodes without a piece still add an entry, so an index here is also the cell's order number.
    for (const auto& node : nodes)
        items.push_back(node && node->item ? node->item.Get() : nullptr);
    return items;
}

bool Board::CanStartLevel() const {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) {
        Log::Error("[Board] there is no level loader: nothing to play");
        return false;
    }
    if (!level->IsPlayable()) {
        const std::string why =
            level->Errors().empty() ? "no level is loaded" : level->Errors().front().Text();
        Log::Error("[Board] level {} cannot start: {}", level->level, why);
        return false;
    }
    return true;
}

void Board::GenerateBoard() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return;
    BoardGenerator(*this, *level).Generate();
}

void Board::GeneratePassThroughEffect(Node* node) {
    if (!node) return;
    const Node* above = node->TopNeighbor();
    // Only the top cell of a pass-through run gets a marker, and none in the top row. The node's
    // own tile is not checked, so that is up to the caller.
    if (!above || (above->tile && above->tile->type == TILE_TYPE::PASS_THROUGH)) return;
    GameObject* marker = Templates::Instantiate(PrefabPath::PassEffect, node->gameObject());
    if (!marker) return;
    marker->name = "passThrough";
    marker->SetLocalPosition(NodeLocalPosition(node->i, node->j) + Vector3(0, 0.384f, 0));
}

bool Board::HasCollectibleTarget() const {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return false;
    for (TARGET_TYPE t : {level->target1Type, level->target2Type, level->target3Type, level->target4Type})
        if (t == TARGET_TYPE::COLLECTIBLE) return true;
    return false;
}

void Board::GenerateCollectibleBoxByColumn() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !HasCollectibleTarget()) return;
    const int bottom = Rows() - 1;
    for (int c : level->collectibleCollectColumnMarkers) {
        Node* node = GetNode(bottom, c);
        // A column number outside the grid yields no node and is skipped.
        if (!node || !node->CanStoreItem()) continue;
        GameObject* box = Templates::Instantiate(PrefabPath::CollectibleBox, node->gameObject());
        if (!box) continue;
        box->name = "Box";
        box->SetLocalPosition(NodeLocalPosition(bottom, c) + Vector3(0, -kNodeSize, 0));
    }
}

void Board::GenerateCollectibleBoxByNode() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !HasCollectibleTarget()) return;
    for (int order : level->collectibleCollectNodeMarkers) {
        // These markers are order numbers that index the list directly, hence the range check
        // before the cast result is used.
        if (order < 0 || static_cast<size_t>(order) >= nodes.size() || !nodes[static_cast<size_t>(order)])
            continue;
        Node* node = nodes[static_cast<size_t>(order)].Get();
        GameObject* box = Templates::Instantiate(PrefabPath::CollectibleBox, node->gameObject());
        if (!box) continue;
        box->name = "Box";
        box->SetLocalPosition(NodeLocalPosition(node->i, node->j) + Vector3(0, -0.76f, 0));
    }
}

} // namespace cw
