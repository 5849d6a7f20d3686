/*
 * Turns the level's flat layer arrays into board objects, one pass per layer. CreateNodes has to
 * run first, because the later passes find their cell through At(k), where position k in a layer
 * array means entry k of board_.nodes. Tiles come next, since SetBorders works on the tiles
 * already linked to the nodes. The remaining passes hang layers, pieces and masks on the nodes,
 * and the collectible boxes are generated last, on the finished grid.
 */
#include "board/BoardGenerator.hpp"

#include "board/Board.hpp"
#include "board/BoardSpawn.hpp"
#include "board/Cage.hpp"
#include "board/Fence.hpp"
#include "board/Freeze.hpp"
#include "board/Grass.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "board/Tile.hpp"
#include "board/Waffle.hpp"

namespace cw {
namespace {

// A layer object on a cell: created from its template, named, at the cell's position, linked both ways.
template <typename L, typename E>
void PlaceLayer(Board& board, Node& node, const std::string& path, const char* name, E type,
                Handle<L>& slot) {
    L* layer = SpawnBoardObject<L>(path, node.gameObject(), name, board.NodeLocalPosition(node.i, node.j));
    // A failed spawn leaves the slot as it was, so the cell simply goes without this layer.
    if (!layer) return;
    layer->type = type;
    layer->node = &node;
    slot = layer;
}

} // namespace

void BoardGenerator::Generate() {
    CreateNodes();
    CreateTiles();
    SetBorders();
    CreateGrass();
    CreateWaffles();
    CreateItems();
    CreateFences();
    CreateFreezes();
    CreateCages();
    board_.GenerateCollectibleBoxByColumn();
    board_.GenerateCollectibleBoxByNode();
}

// Bounds and spawn failures are handled here for all passes: with 63 nodes, k = 63 gives nullptr,
// and so does an entry whose node failed to spawn. Callers skip the cell in both cases.
Node* BoardGenerator::At(size_t k) const {
    return k < board_.nodes.size() ? board_.nodes[k].Get() : nullptr;
}

// Rows are the outer loop, so with 7 columns the cell (2, 3) becomes entry 2 * 7 + 3 = 17, the
// index the layer arrays are read with.
void BoardGenerator::CreateNodes() {
    board_.nodes.clear();
    for (int i = 0; i < level_.row; ++i) {
        for (int j = 0; j < level_.column; ++j) {
            const std::string name = "Node " + std::to_string(board_.NodeOrder(i, j));
            // The node itself gets no cell offset; the tile, layers and mask placed under it carry
            // NodeLocalPosition instead.
            Node* node = SpawnBoardObject<Node>(PrefabPath::Node, board_.gameObject(), name, {});
            if (node) {
                node->board = &board_;
                node->i = i;
                node->j = j;
            }
            // Stored even when the spawn failed: leaving the entry out would shift all later cells
            // against the layer data.
            board_.nodes.emplace_back(node);
        }
    }
}

void BoardGenerator::CreateTiles() {
    for (size_t k = 0; k < level_.tileLayerData.size(); ++k) {
        Node* node = At(k);
        if (!node) continue;
        const TILE_TYPE type = level_.tileLayerData[k];
        if (type == TILE_TYPE::PASS_THROUGH) board_.GeneratePassThroughEffect(node);
        Tile* tile = SpawnBoardObject<Tile>(PrefabPath::Tile(type), node->gameObject(), "Tile",
                                            board_.NodeLocalPosition(node->i, node->j));
        if (!tile) continue;
        tile->type = type;
        tile->node = node;
        // Linked only after a successful spawn, so a null tile marks a cell without one, which
        // SetBorders tests for.
        node->tile = tile;
    }
}

// A pass of its own, so that no tile gets its border while others are still to be created.
void BoardGenerator::SetBorders() {
    for (const auto& node : board_.nodes)
        if (node && node->tile) node->tile->SetBorder();
}

void BoardGenerator::CreateGrass() {
    for (size_t k = 0; k < level_.grassLayerData.size(); ++k)
        if (Node* node = At(k); node && level_.grassLayerData[k] == Grass_TYPE::Grass)
            PlaceLayer(board_, *node, PrefabPath::Grass(), "Grass", Grass_TYPE::Grass, node->grass);
}

void BoardGenerator::CreateWaffles() {
    for (size_t k = 0; k < level_.waffleLayerData.size(); ++k) {
        const WAFFLE_TYPE type = level_.waffleLayerData[k];
        if (Node* node = At(k); node && type != WAFFLE_TYPE::NONE)
            PlaceLayer(board_, *node, PrefabPath::Waffle(static_cast<int>(type)), "Waffle", type,
                       node->waffle);
    }
}

// Only playable cells get a piece and a mask, whatever the item layer names for the others.
void BoardGenerator::CreateItems() {
    for (size_t k = 0; k < level_.itemLayerData.size(); ++k) {
        Node* node = At(k);
        if (!node || !node->CanStoreItem()) continue;
        // The piece belongs to the node, while the mask is just a child object that no field of
        // the node points to.
        node->GenerateItem(level_.itemLayerData[k]);
        if (GameObject* mask = Templates::Instantiate(PrefabPath::Mask, node->gameObject())) {
            mask->name = "Mask";
            mask->SetLocalPosition(board_.NodeLocalPosition(node->i, node->j));
        }
    }
}

void BoardGenerator::CreateFences() {
    for (size_t k = 0; k < level_.fenceLayerData.size(); ++k) {
        const FENCE_TYPE type = level_.fenceLayerData[k];
        if (Node* node = At(k); node && type != FENCE_TYPE::NONE)
            PlaceLayer(board_, *node, PrefabPath::Fence(type), "Fence", type, node->fence);
    }
}

void BoardGenerator::CreateFreezes() {
    for (size_t k = 0; k < level_.freezeLayerData.size(); ++k) {
        const FREEZE_TYPE type = level_.freezeLayerData[k];
        if (Node* node = At(k); node && type != FREEZE_TYPE::NONE)
            PlaceLayer(board_, *node, PrefabPath::Freeze(static_cast<int>(type)), "Freeze", type,
                       node->freeze);
    }
}

void BoardGenerator::CreateCages() {
    for (size_t k = 0; k < level_.cageLayerData.size(); ++k) {
        const CAGE_TYPE type = level_.cageLayerData[k];
        if (Node* node = At(k); node && type != CAGE_TYPE::NONE)
            PlaceLayer(board_, *node, PrefabPath::Cage(static_cast<int>(type)), "Cage", type, node->cage);
    }
}

} // namespace cw
