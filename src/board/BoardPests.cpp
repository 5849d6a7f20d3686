// Pests: after every move each pest jumps onto a random edible piece and eats it, and new pests
// appear on edible pieces while the level allows more.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Tweens.hpp"

namespace cw {

namespace {

constexpr float kPestJumpSeconds = 0.3f;

Item* AnyOf(const std::vector<Item*>& pieces) {
    if (pieces.empty()) return nullptr;
    return pieces[static_cast<size_t>(Random::Range(0, static_cast<int>(pieces.size())))];
}

} // namespace

std::vector<Item*> Board::GetPestOnBoard() const {
    std::vector<Item*> found;
    for (Item* piece : GetListItems())
        if (piece && piece->type == ITEM_TYPE::Pest) found.push_back(piece);
    return found;
}

std::vector<Item*> Board::GetCanEatItemOnBoardOnBoard() const {
    std::vector<Item*> found;
    for (Item* piece : GetListItems())
        if (piece && piece->IsCanEatByPest()) found.push_back(piece);
    return found;
}

bool Board::DoPestEatAction() {
    if (pestEatingCooking) return false;
    pestEatingCooking = true;

    const std::vector<Item*> pests = GetPestOnBoard();
    const Handle<Board> self(this);
    for (Item* pest : pests) {
        // Nothing is eaten before the jumps land, so two pests may pick the same piece.
        Item* meal = AnyOf(GetCanEatItemOnBoardOnBoard());
        if (!meal) continue;
        const Handle<Item> item(meal);
        const Handle<Item> eater(pest);
        const Handle<Node> at(meal->node);
        // It jumps over the pieces between, not under them.
        if (auto* sprite = pest->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 1;
        Tweens::Move(pest->gameObject(), meal->gameObject()->Position(), kPestJumpSeconds)
            .SetEase(Ease::Linear)
            .OnComplete([self, item, eater, at] {
                if (self) self->OnCompletePestMove(item, eater, at);
            });
    }
    return !pests.empty();
}

void Board::OnCompletePestMove(Handle<Item> item, Handle<Item> pest, Handle<Node> itemNode) {
    if (Item* old = pest.Get()) {
        if (Node* from = old->node.Get(); from && from->item == old) from->item.Reset();
        old->gameObject()->GetWorld().DestroyImmediate(old->gameObject());
    }
    Node* cell = itemNode.Get();
    Item* eaten = item.Get();
    // A pest landing where another has just eaten joins it: one pest stays on that cell.
    if (!cell || !eaten || cell->item != eaten) return;
    eaten->ShowEffect(PrefabPath::CookieExplosion(eaten->color));
    cell->ChangeNodeItemToTargetType(ITEM_TYPE::Pest, false);
}

bool Board::GeneratePest() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || static_cast<int>(GetPestOnBoard().size()) >= level->maxPest || generatingPest) return false;
    generatingPest = true;
    Item* host = AnyOf(GetCanEatItemOnBoardOnBoard());
    if (!host || !host->node) return false;
    host->ShowEffect(PrefabPath::CookieExplosion(host->color));
    host->node->ChangeNodeItemToTargetType(ITEM_TYPE::Pest, false);
    return true;
}

} // namespace cw
