// Two specials swapped into each other: the rainbow sweeps, and the breaker pairs whose blasts add up
// to a bigger one.
#include "board/Board.hpp"
#include "board/BoardSound.hpp"
#include "board/BoardSprites.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "progress/Configure.hpp"

namespace cw {

namespace {

// These four tests answer false for null, so the pair methods' guards also turn away a missing
// piece before anything dereferences it.
bool IsRainbow(const Item* piece) {
    return piece && piece->type == ITEM_TYPE::COOKIE_RAINBOW;
}

bool IsColRow(const Item* piece) {
    return piece && (Item::IsColumnBreaker(piece->type) || Item::IsRowBreaker(piece->type));
}

bool IsBomb(const Item* piece) {
    return piece && Item::IsBombBreaker(piece->type);
}

bool IsX(const Item* piece) {
    return piece && Item::IsXBreaker(piece->type);
}

// Reads both pieces' nodes without a null check, so it must run on two live pieces, before either
// is destroyed.
bool PairGrass(const Item* a, const Item* b) {
    return Item::GrassInTwoSpecialNode(a->node.Get(), b->node.Get());
}

// Both pieces go, each with the blast its effect gives it; then the board looks for lines again.
void DestroyPair(Item* thisItem, Item* otherItem) {
    // The grass answer is taken first, while both pieces still stand on their nodes. The handles
    // are there because destroying the first piece can end the second, and the board is reached
    // without going through a piece that is gone.
    const bool grass = PairGrass(thisItem, otherItem);
    Handle<Item> first(thisItem), second(otherItem);
    Handle<Board> board(thisItem->board);
    if (first) first->Destroy(false, grass);
    if (second) second->Destroy(false, grass);
    if (board) board->FindMatches();
}

// The partner of a combination turns into the plain cookie of its colour, so it blasts no more.
void ToPlainCookie(Item* piece) {
    // The type changes as well as the picture, because the blast follows the piece's type and
    // effect.
    piece->ChangeSpriteAndType(piece->color);
    SetSpriteFromTemplate(piece->gameObject(), PrefabPath::Cookie(piece->color));
}

} // namespace

// Takes the two pieces in either order. Two rainbows sweep the board, a rainbow with a cookie
// clears that colour, and a rainbow with a breaker first turns the cookies of that colour into
// breakers. With another kind of partner nothing is destroyed.
Sequence Item::RainbowDestroy(Handle<Item> thisItem, Handle<Item> otherItem) {
    Item* a = thisItem.Get();
    Item* b = otherItem.Get();
    if (!a || !b) co_return;
    if (a->IsCollectible() || b->IsCollectible() || a->type == ITEM_TYPE::Pest || b->type == ITEM_TYPE::Pest)
        co_return;
    if (!IsRainbow(a) && !IsRainbow(b)) co_return;

    const bool grass = PairGrass(a, b);
    if (IsRainbow(a) && IsRainbow(b)) {
        if (Board* board = a->board.Get()) board->DoubleRainbowDestroy(grass);
        a->Destroy(false, grass);
        b->Destroy(false, grass);
        co_return;
    }

    // Kept as a handle, not a pointer, since it is used again after the wait below, when the
    // rainbow may be gone.
    Handle<Item> rainbow = IsRainbow(a) ? thisItem : otherItem;
    Item* partner = IsRainbow(a) ? b : a;
    if (partner->IsCookie()) {
        rainbow->DestroyItemsSameColor(partner->color, grass);
        rainbow->Destroy(false, grass);
    } else if (IsBreaker(partner->type)) {
        // The rainbow stays until the conversion ends because the bolts start from its position.
        co_await rainbow->ChangeItemsType(partner->color, partner->type, grass, rainbow);
        if (rainbow) rainbow->Destroy(false, grass);
    }
}

// Converts the cookies one cell at a time, 0.2 seconds apart, then destroys the converted pieces
// together. Ten cookies take about 10 x 0.2 + 0.1 = 2.1 seconds.
Sequence Item::ChangeItemsType(int color, ITEM_TYPE changeToType, bool orignalHasGrass,
                               Handle<Item> rainBow) {
    // Only handles from here on: the sequence may belong to the partner piece rather than this one.
    Handle<Board> owner(board);
    if (!owner) co_return;
    // Stays set across all the waits and is cleared just before the changed pieces are destroyed.
    owner->isPlayTween = true;

    // Cells are remembered instead of pieces, since a conversion replaces the piece on its cell.
    // Cookies that arrive on other cells later are not added.
    std::vector<Handle<Node>> cells;
    for (Item* piece : owner->GetListItems())
        if (piece && piece->IsCookie() && piece->color == color) cells.emplace_back(piece->node);

    for (const Handle<Node>& h : cells) {
        Node* cell = h.Get();
        if (!owner) co_return;
        // The board may have changed during the earlier waits, so the cell must still hold a
        // cookie of the wanted colour.
        if (!cell || !cell->item || !cell->item->IsCookie() || cell->item->color != color) continue;
        Item* old = cell->item.Get();
        old->ShowEffect(PrefabPath::RainbowEffect);
        // Stays the piece's own type if the wanted type is none of the three breaker families.
        ITEM_TYPE kind = old->type;
        if (IsColumnBreaker(changeToType) || IsRowBreaker(changeToType))
            kind = old->ChangeToColRowBreaker();
        else if (IsBombBreaker(changeToType))
            kind = old->ChangeToBombBreaker();
        else if (IsXBreaker(changeToType))
            kind = old->ChangeToXBreaker();
        Item* created = cell->ChangeNodeItemToTargetType(kind, true);

        GameObject* bolt = nullptr;
        // The conversion goes on without a bolt when the rainbow has gone or no new piece was
        // made.
        if (created && rainBow) {
            const Vector3 from = rainBow->gameObject()->Position();
            bolt = EffectPool::Spawn(PrefabPath::ChainLightning, from);
            if (bolt)
                if (auto* line = bolt->GetComponentInChildren<LineEffect>())
                    line->SetWorldPoints(from, created->gameObject()->Position());
        }
        PlayBoardSound(BoardSound::ThunderGenerate);
        // The effect may be gone by the end of the wait, so it is checked again before going back
        // to the pool.
        Handle<GameObject> boltHandle(bolt);
        co_await Wait(0.2);
        if (boltHandle) EffectPool::Despawn(boltHandle.Get());
    }

    co_await Wait(0.1);
    if (!owner) co_return;
    owner->isPlayTween = false;
    owner->DestroyChangingList(orignalHasGrass);
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!IsColRow(thisItem) || !IsColRow(otherItem)) return;
    // One piece carries the whole cross and the other none, so the cross is not blasted twice.
    thisItem->effect = BREAKER_EFFECT::CROSS;
    otherItem->effect = BREAKER_EFFECT::NONE;
    DestroyPair(thisItem, otherItem);
}

// Unlike the mixed pairs, the effects are left as they are: each bomb blasts with the one it
// already has.
void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!IsBomb(thisItem) || !IsBomb(otherItem)) return;
    DestroyPair(thisItem, otherItem);
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!IsX(thisItem) || !IsX(otherItem)) return;
    DestroyPair(thisItem, otherItem);
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    // Finds the striped piece whichever way round the two were swapped; null means this is not
    // such a pair.
    Item* striped = IsColRow(thisItem) && IsBomb(otherItem)   ? thisItem
                    : IsColRow(otherItem) && IsBomb(thisItem) ? otherItem
                                                              : nullptr;
    if (!striped) return;
    Item* bomb = striped == thisItem ? otherItem : thisItem;
    striped->effect =
        IsRowBreaker(striped->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
    // Only the striped piece blasts, with the big effect set above. Its destruction waits until
    // the growth ends, in CompleteChangeToBig, so DestroyPair is not used here.
    ToPlainCookie(bomb);
    striped->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!((IsColRow(thisItem) && IsX(otherItem)) || (IsX(thisItem) && IsColRow(otherItem)))) return;
    // The first piece carries the combined blast whichever of the two kinds it is; the second is
    // made plain so it adds none of its own.
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    ToPlainCookie(otherItem);
    DestroyPair(thisItem, otherItem);
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!((IsBomb(thisItem) && IsX(otherItem)) || (IsX(thisItem) && IsBomb(otherItem)))) return;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    ToPlainCookie(otherItem);
    DestroyPair(thisItem, otherItem);
}

void Item::ChangeToBig() {
    // A second call while the piece grows would start another tween and so a second destruction.
    if (changing) return;
    changing = true;
    gameObject()->renderLayer = "Effect";
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
        r->sortingLayer = "Effect";
    // A running animator could write over the scale that the tween drives.
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    const Configure* c = Configure::instance();
    Handle<Item> self(this);
    // Without a Configure the duration is 0. The handle covers a piece destroyed before the tween
    // completes.
    Tweens::Scale(gameObject(), Vector3(2, 2, 0), c ? c->changingTime : 0.f)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (self) self->CompleteChangeToBig();
        });
}

void Item::CompleteChangeToBig() {
    // Copied out before Destroy, after which this piece's own fields may no longer be read.
    Handle<Board> owner(board);
    Destroy(false, needGenreateGrass());
    if (owner) owner->FindMatches();
}

} // namespace cw
