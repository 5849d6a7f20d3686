// Falling and refill: pieces settle into their new cells at once, slide diagonally past blockers,
// new pieces enter the columns open to the top, and only the animation takes time.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/Tile.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "progress/Configure.hpp"

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

// Hands `piece` from `from` to `to`; it stays where it is drawn until it falls.
void MovePiece(Node& from, Node& to) {
    // Piece, old cell and new cell are relinked together so that they keep agreeing. The source
    // must hold a piece, as it is used without a check, and the target must be empty, or its piece
    // would lose its cell.
    Item* piece = from.item.Get();
    to.item = piece;
    piece->gameObject()->SetParent(to.gameObject(), true);
    piece->node = &to;
    from.item.Reset();
}

bool IsEmpty(const Node* node) {
    // A missing node is not empty, so callers may use the pointer once this returns true.
    return node && !node->item;
}

float DropSeconds() {
    const Configure* c = Configure::instance();
    // Seconds for one cell of height; without a Configure it is 0 and falls take no time.
    return c ? c->dropTime : 0;
}

} // namespace

// --- refill rules of a cell

bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem() || !board) return false;
    // Looks at each row above, up to the top. Missing nodes are passed over and movable pieces do
    // not matter, but one closed cell or fixed piece cuts the column off from refill.
    for (int row = i - 1; row >= 0; --row) {
        const Node* above = board->GetNode(row, j);
        if (!above) continue;
        if (!above->CanGoThrough() || (above->item && !above->item->Movable())) return false;
    }
    return true;
}

Node* Node::GetSourceNode() const {
    // Searches straight up first, then top left, then top right, and returns the node whose piece
    // can come down to this cell. Each call goes one row higher, so the recursion ends at the top.
    // A movable piece directly above is not returned: SetDropTargets handles straight falls.
    if (Node* top = TopNeighbor(); IsEmpty(top) && top->CanGoThrough())
        if (Node* source = top->GetSourceNode()) return source;
    for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (!side) continue;
        if (IsEmpty(side) && side->CanGoThrough()) {
            if (Node* source = side->GetSourceNode()) return source;
        } else if (side->item && side->item->Movable()) {
            return side;
        }
    }
    return nullptr;
}

std::vector<Vector3> Node::GetMovePath() const {
    std::vector<Vector3> path;
    if (!board) return path;
    // Lists the cells from this one up to the last before the source; Move adds the source itself.
    // If 3, 2 is fed through an empty 2, 2 from a piece at 1, 1, this gives 3, 2 and 2, 2. The
    // branch order must stay equal to that of GetSourceNode, or the drawn path would lead from
    // another cell than the piece.
    path.push_back(board->CellPosition(i, j));
    // The same branches as GetSourceNode, in the same order: the first that gave the source.
    auto append = [&path](const Node* through) {
        const std::vector<Vector3> rest = through->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
    };
    if (Node* top = TopNeighbor(); IsEmpty(top) && top->CanGoThrough() && top->GetSourceNode()) {
        append(top);
        return path;
    }
    for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (!side) continue;
        if (IsEmpty(side) && side->CanGoThrough()) {
            if (side->GetSourceNode()) {
                append(side);
                return path;
            }
        } else if (side->item && side->item->Movable()) {
            return path;
        }
    }
    return path;
}

// --- the board's fall

Vector3 Board::CellPosition(int i, int j) {
    return gameObject()->TransformPoint(NodeLocalPosition(i, j));
}

void Board::Drop() {
    // Straight falls come first, then refill from the top, then diagonal slides into what is still
    // empty. Animation starts last, when every piece already belongs to its final cell.
    SetDropTargets();
    GenerateNewItems(true, Vector3());
    Move();
    DropItems();
}

void Board::SetDropTargets() {
    const int rows = Rows();
    for (int column = 0; column < Columns(); ++column) {
        // Goes from the bottom up, so a lower piece has left its cell before the one above looks
        // for a place.
        for (int row = rows - 1; row >= 0; --row) {
            Node* N = GetNode(row, column);
            if (!N || !N->item || !N->item->Movable()) continue;
            Node* B = N->BottomNeighbor();
            if (!B || !B->CanGoThrough()) continue;
            // T becomes the deepest free cell that can hold a piece. With a piece in row 1, rows 2
            // and 3 empty and a fixed piece in row 4, it ends at row 3. If the cell directly below
            // is taken, T stays there and no move follows.
            Node* T = B;
            if (!B->item) {
                for (int below = row + 2; below < rows; ++below) {
                    Node* S = GetNode(below, column);
                    if (!S) continue;
                    // Tested before the stop below, so a cell that holds pieces but lets none
                    // through can still be the landing place.
                    if (!S->item && S->CanStoreItem()) T = S;
                    if (!S->CanGoThrough() || (S->item && !S->item->Movable())) break;
                }
            }
            if (!T->item && T->CanStoreItem()) MovePiece(*N, *T);
        }
    }
}

void Board::GenerateNewItems(bool IsDrop, Vector3 pos) {
    const LevelLoader* level = LevelLoader::instance();
    bool marshmallowMade = false;
    for (int column = 0; column < Columns(); ++column) {
        int lowestNewRow = -1;
        for (int row = Rows() - 1; row >= 0; --row) {
            Node* N = GetNode(row, column);
            if (!N || N->item || !N->CanGenerateNewItem()) continue;

            std::vector<ITEM_TYPE> collectibles;
            bool collectibleAllowed = false;
            // Collectibles enter only in the top row. An empty marker list allows every column;
            // otherwise the column must be listed.
            if (row == 0) {
                collectibles = CheckGenerateCollectible();
                const std::vector<int>& markers =
                    level ? level->collectibleGenerateMarkers : std::vector<int>{};
                collectibleAllowed =
                    !collectibles.empty() &&
                    (markers.empty() || std::find(markers.begin(), markers.end(), column) != markers.end());
            }
            const bool marshmallowAllowed = CheckGenerateMarshmallow();

            Vector3 start;
            // A zero pos means that no start was given. Otherwise each new piece of this call
            // starts one cell above pos.
            if (pos != Vector3()) {
                start = pos + Vector3(0, kNodeSize, 0);
            } else {
                // The scan runs upwards, so the first new cell sets this and the later ones share
                // it. With new pieces in rows 0 to 2 and no pass-through cells, each starts 3
                // cells above its target, at rows -3 to -1, and the stack falls in order without
                // overlapping.
                lowestNewRow = std::max(lowestNewRow, row);
                // Pass-through cells at the top shorten the offset: with one of them and new
                // pieces in rows 1 and 2, the offset is 2 cells.
                int passTop = 0;
                for (const Node* top = GetNode(0, column);
                     top && top->tile && top->tile->type == TILE_TYPE::PASS_THROUGH;
                     top = GetNode(passTop, column))
                    ++passTop;
                start = CellPosition(row, column) +
                        Vector3(0, static_cast<float>(lowestNewRow - passTop + 1) * kNodeSize, 0);
            }

            ITEM_TYPE kind = ITEM_TYPE::COOKIE_RAMDOM;
            // Collectibles are tried before the marshmallow, of which one call makes at most one.
            // When neither toss succeeds, the kind stays the random cookie.
            if (collectibleAllowed && Random::Range(0, 2) == 1) {
                kind = collectibles[static_cast<size_t>(
                    Random::Range(0, static_cast<int>(collectibles.size())))];
            } else if (marshmallowAllowed && Random::Range(0, 2) == 1 && !marshmallowMade) {
                kind = ITEM_TYPE::MARSHMALLOW;
                marshmallowMade = true;
            }
            if (Item* piece = N->GenerateItem(kind))
                piece->gameObject()->SetPosition(IsDrop ? start : CellPosition(row, column));
        }
    }
}

void Board::Move() {
    for (int row = Rows() - 1; row >= 0; --row) {
        for (int column = 0; column < Columns(); ++column) {
            Node* N = GetNode(row, column);
            if (!N || N->item || !N->CanStoreItem()) continue;
            Node* S = N->GetSourceNode();
            if (!S) continue;
            // Taken before the piece leaves its column, since the move changes what that column
            // holds.
            const Vector3 q = ColumnFirstItemPosition(0, S->j);
            std::vector<Vector3> path = N->GetMovePath();
            path.push_back(CellPosition(S->i, S->j));
            Item* piece = S->item.Get();
            MovePiece(*S, *N);
            if (path.size() >= 2) {
                // The path was gathered from target to source, and the piece travels the other
                // way: 1, 1 then 2, 2 then 3, 2 in the example of GetMovePath.
                std::reverse(path.begin(), path.end());
                piece->dropPath = std::move(path);
            }
            // The slide has opened a cell higher up, so straight falls and refill run again before
            // the next empty cell looks for a source.
            SetDropTargets();
            GenerateNewItems(true, q);
        }
    }
}

void Board::DropItems() {
    for (int column = 0; column < Columns(); ++column)
        for (int row = Rows() - 1; row >= 0; --row)
            if (Node* node = GetNode(row, column); node && node->item) node->item->Drop();
}

// --- one piece's fall

void Item::Drop() {
    // A piece already falling is not started or counted twice; OnCompleteDrop sends it on if its
    // cell has changed meanwhile.
    if (dropping) return;
    dropping = true;
    Board* b = board.Get();
    Node* cell = node.Get();
    if (!b || !cell) {
        dropping = false;
        return;
    }
    GameObject* object = gameObject();
    const Vector3 from = object->Position();
    const float pitch = Board::NodeSize();
    const float perCell = DropSeconds();
    // The tween callbacks may outlive the piece, so they hold a handle and not this.
    Handle<Item> self(this);
    TweenRef fall;
    if (dropPath.size() < 2) {
        const Vector3 target = b->CellPosition(cell->i, cell->j);
        // Already in place within 0.1 on both axes: no tween is started and the counter is left
        // alone.
        if (std::abs(from.x - target.x) < 0.1f && std::abs(from.y - target.y) < 0.1f) {
            dropping = false;
            return;
        }
        ++b->droppingItems;
        // The time depends on height alone: three cells at 0.1 seconds each take 0.3. A target at
        // or above the piece gives 0, not a negative time.
        fall = Tweens::Move(object, target, std::max(0.0f, (from.y - target.y) / pitch * perCell));
    } else {
        // The piece may still be drawn above the first point of its path. Points one cell apart
        // are put in front until they reach it, so it comes down the column before it slides; two
        // cells too high means two added points.
        while (from.y > dropPath.front().y + 0.1f)
            dropPath.insert(dropPath.begin(), dropPath.front() + Vector3(0, pitch, 0));
        // Paired with the decrement in OnCompleteDrop; DestroyMatches waits for this counter
        // before it looks for new lines.
        ++b->droppingItems;
        const float seconds = std::max(0.0f, (from.y - dropPath.back().y) / pitch * perCell);
        object->SetPosition(dropPath.front());
        fall = Tweens::MovePath(object, std::vector<Vector3>(dropPath.begin() + 1, dropPath.end()), seconds);
    }
    fall.SetEase(Ease::Linear)
        .OnStart([self] {
            if (self) self->OnStartDrop();
        })
        .OnComplete([self] {
            if (self) self->OnCompleteDrop();
        });
}

void Item::OnStartDrop() {}

void Item::OnCompleteDrop() {
    // Keeps a second call from lowering the counter again.
    if (!dropping) return;
    if (Board* b = board.Get()) --b->droppingItems;
    dropPath.clear();
    dropping = false;
    // A later refill may have moved this piece on while it was still falling: it goes on from here.
    Board* b = board.Get();
    Node* cell = node.Get();
    if (b && cell) {
        const Vector3 target = b->CellPosition(cell->i, cell->j);
        const Vector3 at = gameObject()->Position();
        if (std::abs(at.x - target.x) >= 0.1f || std::abs(at.y - target.y) >= 0.1f) {
            // Works only because dropping and dropPath were cleared above. The counter goes up
            // again within this same call, so a waiting sequence does not see the zero in between.
            Drop();
            return;
        }
    }
    // The wobble is only seen: it is over before the rules next move or press a landed piece.
    if (Presentation::EffectsShown())
        Tweens::ShakePosition(gameObject(), 0.2f, Vector3(0.1f, 0.1f, 0), 500, 90, true).SetId(kLandingWobble);
}

} // namespace cw
