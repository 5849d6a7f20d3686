// Damage to the layers of a cell: waffles and freezes lose a stage per hit, cages break, grass is
// laid; and the replacement of a cell's piece by another kind.
#include "board/Board.hpp"
#include "board/BoardSound.hpp"
#include "board/BoardSpawn.hpp"
#include "board/BoardSprites.hpp"
#include "board/Cage.hpp"
#include "board/Freeze.hpp"
#include "board/Grass.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "board/Waffle.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/scene/World.hpp"

namespace cw {

namespace {

// A null piece gives no burst. The effect takes the piece's x and y but a fixed z of -12, and its
// colour picks the prefab, so the piece must still exist when this runs.
void CookieBurstAt(const Item* piece) {
    if (!piece) return;
    Vector3 at = piece->gameObject()->Position();
    at.z = -12.f;
    EffectPool::Spawn(PrefabPath::CookieExplosion(piece->color), at);
}

// A piece saved by a layer stays out of lines for a moment.
void KeepOutOfLines(Item* piece) {
    if (!piece) return;
    // FindMoreMatches and TakeLineSnapshot both skip a piece with this flag. It is set before the
    // sequence starts, so no search in between can take the piece.
    piece->destroying = true;
    piece->StartSequence(piece->ResetDestroying());
}

} // namespace

void Node::WaffleExplode() {
    Waffle* w = waffle.Get();
    Item* piece = item.Get();
    if (!w || !piece) return;
    // Any other kind of piece shields the waffle: no stage is lost and no sound plays.
    if (!piece->IsCookie() && !Item::IsBreaker(piece->type) && piece->type != ITEM_TYPE::COOKIE_RAINBOW)
        return;
    PlayBoardSound(BoardSound::WaffleExplode);
    // Called on each hit that gets this far, not just the last, and before the switch, while the
    // waffle still exists with its old stage. A WAFFLE_3 is therefore passed three times.
    if (board) board->CollectWaffle(w);
    switch (w->type) {
    case WAFFLE_TYPE::WAFFLE_3:
        w->type = WAFFLE_TYPE::WAFFLE_2;
        SetSpriteFromTemplate(w->gameObject(), PrefabPath::Waffle(2));
        break;
    case WAFFLE_TYPE::WAFFLE_2:
        w->type = WAFFLE_TYPE::WAFFLE_1;
        SetSpriteFromTemplate(w->gameObject(), PrefabPath::Waffle(1));
        break;
    default:
        w->gameObject()->GetWorld().Destroy(w->gameObject());
        waffle.Reset();
        break;
    }
}

void Node::FreezeExplode() {
    Freeze* f = freeze.Get();
    // Unlike a waffle, a freeze loses its stage even when the cell holds no piece; both helpers at
    // the end accept null.
    if (!f) return;
    PlayBoardSound(BoardSound::WaffleExplode);
    switch (f->type) {
    case FREEZE_TYPE::FREEZE_3:
        f->type = FREEZE_TYPE::FREEZE_2;
        SetSpriteFromTemplate(f->gameObject(), PrefabPath::Freeze(2));
        break;
    case FREEZE_TYPE::FREEZE_2:
        f->type = FREEZE_TYPE::FREEZE_1;
        SetSpriteFromTemplate(f->gameObject(), PrefabPath::Freeze(1));
        break;
    default:
        // Gone from the cell at once: the piece under it can move and match again.
        f->gameObject()->GetWorld().Destroy(f->gameObject());
        freeze.Reset();
        break;
    }
    CookieBurstAt(item.Get());
    KeepOutOfLines(item.Get());
}

void Node::CageExplode() {
    Cage* c = cage.Get();
    if (!c) return;
    CookieBurstAt(item.Get());
    // The board needs the cage before it is destroyed below.
    if (board) board->CollectCage(c);
    PlayBoardSound(BoardSound::CageExplode);
    c->gameObject()->GetWorld().Destroy(c->gameObject());
    cage.Reset();
    KeepOutOfLines(item.Get());
}

void Node::GrassGenerate() {
    // A cell holds one grass at most, so a repeated call changes nothing and plays no sound.
    if (grass || !board) return;
    PlayBoardSound(BoardSound::WaffleExplode);
    Grass* g =
        SpawnBoardObject<Grass>(PrefabPath::Grass(), gameObject(), "Grass", board->NodeLocalPosition(i, j));
    if (!g) return;
    g->type = Grass_TYPE::Grass;
    g->node = this;
    grass = g;
    board->CollectGrass(g);
}

Item* Node::ChangeNodeItemToTargetType(ITEM_TYPE type, bool addToChangeList) {
    if (Item* old = item.Get()) {
        item.Reset();
        // Destroyed immediately, so raw pointers to the old piece are dead from here on, and the
        // cell is empty before GenerateItem fills it.
        old->gameObject()->GetWorld().DestroyImmediate(old->gameObject());
    }
    Item* created = GenerateItem(type);
    if (created && addToChangeList && board) board->changingList.emplace_back(created);
    return created;
}

} // namespace cw
