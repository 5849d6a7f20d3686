#pragma once

#include "board/BoardTypes.hpp"
#include "board/MatchList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class Board;
class Cage;
class Fence;
class Freeze;
class Grass;
class Item;
class Tile;
class Waffle;

// One cell of the board at row i (0 at the top) and column j (0 at the left), with everything that
// lies on it. Every cell inside the board has one, holes included.
class Node : public Component {
public:
    Handle<Board> board;
    Handle<Tile> tile;
    Handle<Grass> grass;
    Handle<Waffle> waffle;
    Handle<Item> item;
    Handle<Fence> fence;
    Handle<Freeze> freeze;
    Handle<Cage> cage;
    Handle<GameObject> ovenActive;
    int i = 0;
    int j = 0;

    int OrderOnBoard() const;

    // --- layer damage
    // One waffle stage off, when the piece here is a cookie, a breaker or the rainbow.
    void WaffleExplode();
    // One freeze stage off; the piece stays, out of lines for a while.
    void FreezeExplode();
    void CageExplode();
    // Lays grass here when there is none and counts it.
    void GrassGenerate();
    // Replaces this cell's piece at once by a new piece of `type`, optionally queued for detonation.
    Item* ChangeNodeItemToTargetType(ITEM_TYPE type, bool addToChangeList);

    // The glow on a piece the oven booster picked.
    void AddOvenBoosterActive();
    void RemoveOvenBoosterActive();
    // Pieces beside this cell that pollution may take: above, left, right, below.
    std::vector<Item*> GetNeiBorCanToPollution() const;

    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* LeftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;

    // A playable cell (light or dark tile): the only cells that ever hold a piece.
    bool CanStoreItem() const;
    // Any cell with a tile other than NONE; pass-through cells are passed by falling pieces.
    bool CanGoThrough() const;

    // Creates a piece of `type` here, resolving the random placeholders through the level's weights.
    Item* GenerateItem(ITEM_TYPE type);
    // Creates a piece of exactly `type` from its template; nothing for kinds without a template.
    Item* InstantiateItem(ITEM_TYPE type);
    Item* GenerateRandomGingerbread();
    Item* GenerateRandomRockCandy();

    // --- move loop: lines through this cell, refill rules
    // Collects the run of `color` through this cell along `direction` into `countedNodes`.
    void FindMoreMatches(int color, std::vector<Item*>& countedNodes, FIND_DIRECTION direction) const;
    // The line of at least `matches` pieces through this cell: the row run, else the column run;
    // empty when there is none.
    MatchList FindMatches(FIND_DIRECTION direction, int matches) const;
    // The same search into `run` (emptied first), for a board scan that reuses one buffer.
    void FindMatches(FIND_DIRECTION direction, int matches, std::vector<Item*>& run) const;
    // A storing cell whose whole column above lets pieces fall through.
    bool CanGenerateNewItem() const;
    // The cell whose piece slides diagonally into this empty cell, or nullptr.
    Node* GetSourceNode() const;
    // Cell positions from this cell up to, not including, the source cell.
    std::vector<Vector3> GetMovePath() const;

private:
    Node* Neighbor(int di, int dj) const;
};

} // namespace cw
