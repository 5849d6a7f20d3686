// Collectibles and marshmallows: what the refill may bring while their targets still need pieces,
// and the taking of collectibles that have reached an exit.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "board/TemplateSprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <algorithm>
#include <array>

namespace cw {

namespace {

// One of the level's targets: kind and colour come from the level, the amount left from the board.
struct Slot {
    TARGET_TYPE type;
    int color;
    int left;
};

// Gathers the numbered target fields so that the methods below can loop over them. The amounts are
// copies, so the slots are built anew for each question.
std::array<Slot, 4> Slots(const LevelLoader& level, const Board& board) {
    return {Slot{level.target1Type, level.target1Color, board.target1Left},
            Slot{level.target2Type, level.target2Color, board.target2Left},
            Slot{level.target3Type, level.target3Color, board.target3Left},
            Slot{level.target4Type, level.target4Color, board.target4Left}};
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// A target that is already met still counts as present, since the amount left is not looked at.
bool Board::HasTarget(TARGET_TYPE kind) const {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return false;
    for (const Slot& slot : Slots(*level, *this))
        if (slot.type == kind) return true;
    return false;
}

// Slots of the same kind add up: two collectible targets with 3 and 2 left give 5.
int Board::TargetLeftOf(TARGET_TYPE kind) const {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return 0;
    int sum = 0;
    for (const Slot& slot : Slots(*level, *this))
        if (slot.type == kind) sum += slot.left;
    return sum;
}

ITEM_TYPE Board::ColorToCollectible(int n) {
    return ItemKind::Collectible(n);
}

// Colour 0 stands for every collectible; any other value counts only that colour.
int Board::CollectibleOnBoard(int color) const {
    int count = 0;
    for (const Item* piece : GetListItems())
        if (piece && piece->IsCollectible() && (color == 0 || piece->color == color)) ++count;
    return count;
}

int Board::MarshmallowOnBoard() const {
    int count = 0;
    for (const Item* piece : GetListItems())
        if (piece && piece->IsMarshmallow()) ++count;
    return count;
}

// An empty result means that no collectible may be brought now. The board limit is tested first
// and covers all colours together.
std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() {
    std::vector<ITEM_TYPE> kinds;
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !HasCollectibleTarget() || CollectibleOnBoard(0) >= level->collectibleMaxOnBoard) return kinds;
    // One entry per piece still missing, so the numbers most needed come most often.
    for (const Slot& slot : Slots(*level, *this)) {
        if (slot.type != TARGET_TYPE::COLLECTIBLE) continue;
        const ITEM_TYPE kind = ColorToCollectible(slot.color);
        if (kind == ITEM_TYPE::NONE) continue;
        const int onBoard = CollectibleOnBoard(slot.color);
        // With 5 left and 2 on the board, 3 entries go in; another colour with 1 left and none on
        // the board adds 1, so an even pick favours the first by 3 to 1. The test also keeps the
        // difference positive, as a negative one would turn into a huge count in the cast.
        if (onBoard < slot.left) kinds.insert(kinds.end(), static_cast<size_t>(slot.left - onBoard), kind);
    }
    return kinds;
}

// Lets the board hold the amount still needed plus the level's allowance. With 4 left and an
// allowance of 2, five on the board allow another and six do not.
bool Board::CheckGenerateMarshmallow() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !HasTarget(TARGET_TYPE::MARSHMALLOW)) return false;
    return MarshmallowOnBoard() < TargetLeftOf(TARGET_TYPE::MARSHMALLOW) + level->marshmallowMoreThanTarget;
}

// Takes one collectible at most and returns true at once, so the piece list is not walked any
// further after the Destroy. False means that nothing was taken.
bool Board::CollectCollectible() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !HasCollectibleTarget()) return false;
    const int bottom = Rows() - 1;
    for (Item* piece : GetListItems()) {
        if (!piece || !piece->IsCollectible() || !piece->node) continue;
        // A caged or frozen collectible would only lose its layer to the hit and stay: it waits
        // until it is free, so that it is counted once.
        if (piece->destroying || piece->IsCaged() || piece->IsFrozen()) continue;
        const Node* cell = piece->node.Get();
        // There are two sorts of exit: a marked column counts only in the bottom row, while a
        // marked node counts wherever it lies and is compared by its order on the board.
        const bool atExit = (cell->i == bottom && Contains(level->collectibleCollectColumnMarkers, cell->j)) ||
                            Contains(level->collectibleCollectNodeMarkers, cell->OrderOnBoard());
        if (!atExit) continue;
        // Zero means that no target took the piece; it then stays and the search goes on. Any
        // other value tells the flight animation which target to use.
        const int order = CountTarget(TARGET_TYPE::COLLECTIBLE, piece->color);
        if (order == 0) continue;

        // The flight uses an object of its own, so it does not depend on the piece destroyed
        // below. Position and type are copied from the piece first.
        GameObject* icon = GameObject::Create("Flying Collectible");
        icon->renderLayer = "On Top UI";
        icon->SetPosition(piece->gameObject()->Position());
        auto* sprite = icon->AddComponent<SpriteRenderer>();
        sprite->sprite = TemplateSprite::Of(PrefabPath::Item(piece->type));
        sprite->sortingLayer = "On Top UI";
        StartSequence(CollectItemAnim(Handle<GameObject>(icon), order, true));
        piece->Destroy(true, false);
        return true;
    }
    return false;
}

} // namespace cw
