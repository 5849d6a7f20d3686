// Gingerbread: created on marked cells of the bottom row, it climbs one cell after every move and
// turns into a plain cookie when it gets out at the top.
#include "board/Board.hpp"
#include "board/BoardSound.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "board/Tile.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "progress/Configure.hpp"

namespace cw {

namespace {

// A cell without a tile object counts as a hole too, so callers need no null check on the tile.
bool IsHole(const Node* node) {
    return !node->tile || node->tile->type == TILE_TYPE::NONE || node->tile->type == TILE_TYPE::PASS_THROUGH;
}

void SetSortingOrder(Item* piece, int order) {
    if (auto* sprite = piece->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

} // namespace

bool Board::IsGingerbreadTarget() const {
    return HasTarget(TARGET_TYPE::GINGERBREAD);
}

// The result holds plain pointers, so use it before anything destroys pieces.
std::vector<Item*> Board::GingerbreadOnBoard() const {
    std::vector<Item*> found;
    for (Item* piece : GetListItems())
        if (piece && piece->IsGingerbread()) found.push_back(piece);
    return found;
}

// Walks up past holes to the first real cell and returns its piece if that can move. If it can't,
// the result is the piece of the cell just below the blocked one: with no hole between, that is
// the starting cell's own piece, so a gingerbread under a blocked cell gets itself back and
// MoveGingerbread leaves it in place. Null means there is no real cell above.
Item* Board::GetUpperItem(const Node* node) const {
    if (!node) return nullptr;
    const Node* from = node;
    for (const Node* above = node->TopNeighbor(); above; from = above, above = above->TopNeighbor()) {
        if (IsHole(above)) continue;
        if (above->item && above->item->Movable()) return above->item.Get();
        return from->item.Get();
    }
    return nullptr;
}

bool Board::MoveGingerbread() {
    if (!IsGingerbreadTarget() || movingGingerbread) return false;
    movingGingerbread = true;

    // Collected before anything moves, so each gingerbread is handled once. Of two stacked ones,
    // the lower can climb in this pass only if the upper was handled first and a cookie has come
    // down between them.
    const std::vector<Item*> gingerbreads = GingerbreadOnBoard();
    const Configure* c = Configure::instance();
    const float seconds = c ? c->swapTime : 0.f;
    for (Item* gingerbread : gingerbreads) {
        Node* cell = gingerbread->node.Get();
        if (!cell) continue;
        Item* upper = GetUpperItem(cell);
        if (upper && !upper->IsGingerbread() && !cell->cage) {
            touchedItem = gingerbread;
            swappedItem = upper;
            gingerbread->swapItem = upper;
            gingerbread->neighborNode = upper->node;
            // Exchanges the two nodes' pieces at once; the tweens below only let the picture catch
            // up, which is why their targets are read from the new nodes.
            gingerbread->SwapItem();
            // Both links are cleared because a leftover neighborNode would serve as the target of
            // a later drag in SwapDirection.
            gingerbread->swapItem.Reset();
            gingerbread->neighborNode.Reset();

            SetSortingOrder(gingerbread, 1);
            // The piece may be destroyed before the tween ends, so the callback holds a handle and
            // tests it.
            const Handle<Item> climber(gingerbread);
            Tweens::Move(gingerbread->gameObject(), CellPosition(gingerbread->node->i, gingerbread->node->j), seconds)
                .SetEase(Ease::Linear)
                .OnComplete([climber] {
                    if (climber) SetSortingOrder(climber.Get(), 0);
                });
            Tweens::Move(upper->gameObject(), CellPosition(upper->node->i, upper->node->j), seconds)
                .SetEase(Ease::Linear);
        } else if (!upper) {
            // Out at the top: it becomes an ordinary cookie and counts toward nothing.
            PlayBoardSound(BoardSound::GingerbreadExplode);
            const LevelLoader* level = LevelLoader::instance();
            const int colour = level ? level->RandomColor() : 0;
            cell->ChangeNodeItemToTargetType(gingerbread->ChangeSpriteAndType(colour), false);
            // Blocks GenerateGingerbread until BeginPlayerMove clears the flag on the next press.
            skipGenerateGingerbread = true;
        }
    }
    // True whenever gingerbread was on the board, even if none of it could climb.
    return !gingerbreads.empty();
}

bool Board::GenerateGingerbread() {
    if (!IsGingerbreadTarget() || skipGenerateGingerbread || generatingGingerbread) return false;
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return false;
    if (TargetLeftOf(TARGET_TYPE::GINGERBREAD) <= 0 ||
        static_cast<int>(GingerbreadOnBoard().size()) >= level->maxGingerbread || generatingPest)
        return false;

    // Every other move on average, but never more than two moves in a row without one.
    if (Random::Range(0, 2) == 0 && skipGingerbreadCount < 2) {
        // Two skips raise the counter to 2, and then the third call goes on whatever number is
        // drawn.
        ++skipGingerbreadCount;
        return false;
    }
    skipGingerbreadCount = 0;
    // Set before the cell is chosen, so a call that finds no usable cell also uses up this move's
    // attempt.
    generatingGingerbread = true;

    const std::vector<int>& markers = level->gingerbreadMarkers;
    if (markers.empty()) return false;
    const int column = markers[static_cast<size_t>(Random::Range(0, static_cast<int>(markers.size())))];
    Node* cell = GetNode(Rows() - 1, column);
    if (!cell || !cell->item) return false;
    if (cell->item->CanChangeToGingerbread(cell->item->type)) {
        const ITEM_TYPE kind = level->RandomGingerbread();
        if (kind != ITEM_TYPE::NONE) cell->ChangeNodeItemToTargetType(kind, false);
    }
    return true;
}

// More than a test: a positive answer has already played the sound and shown the effect, so call
// it only when about to convert the piece. It refuses a gingerbread and a piece directly under
// one.
bool Item::CanChangeToGingerbread(ITEM_TYPE /*check*/) {
    if (IsGingerbread()) return false;
    const Board* b = board.Get();
    const Item* upper = b ? b->GetUpperItem(node.Get()) : nullptr;
    if (upper && upper->IsGingerbread()) return false;
    PlayBoardSound(BoardSound::Gingerbread);
    ShowEffect(PrefabPath::CookieExplosion(color));
    return true;
}

} // namespace cw
