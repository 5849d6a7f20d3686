// A piece's destruction: the shrink, what it starts (layers, targets, neighbours, its explosion) and
// what it leaves behind (score, the special it was marked with, a thinner blocker).
#include "board/Board.hpp"
#include "board/BoardSound.hpp"
#include "board/Cage.hpp"
#include "board/Freeze.hpp"
#include "board/Grass.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "progress/Configure.hpp"

#include <memory>

namespace cw {

namespace {

float DestroyTime() {
    const Configure* c = Configure::instance();
    return c ? c->destroyTime : 0.f;
}

// The kind a hit blocker becomes on its cell; NONE when it simply goes.
ITEM_TYPE ReducedBlocker(ITEM_TYPE type) {
    if (ItemKind::IsChocolate(type) && type != ITEM_TYPE::CHOCOLATE_1_LAYER)
        return static_cast<ITEM_TYPE>(static_cast<int>(type) - 1);
    if (type == ITEM_TYPE::MagicBox_3) return ITEM_TYPE::MagicBox_2;
    if (type == ITEM_TYPE::MagicBox_2) return ITEM_TYPE::MagicBox_1;
    return ITEM_TYPE::NONE;
}

// The sound of a special piece's family as it appears.
void PlayCreationSound(ITEM_TYPE special) {
    if (ItemKind::IsBombBreaker(special) || ItemKind::IsXBreaker(special))
        PlayBoardSound(BoardSound::BombBreaker);
    else if (ItemKind::IsColumnBreaker(special) || ItemKind::IsRowBreaker(special))
        PlayBoardSound(BoardSound::ColRowBreaker);
    else if (special == ITEM_TYPE::COOKIE_RAINBOW)
        PlayBoardSound(BoardSound::Rainbow);
}

} // namespace

bool Item::needGenreateGrass() const {
    return node && node->grass;
}

bool Item::GrassInTwoSpecialNode(const Node* node1, const Node* node2) {
    return (node1 && node1->grass) || (node2 && node2->grass);
}

void Item::Destroy(bool forced, bool grassInSwap) {
    if (!Destroyable() && !forced) return;
    if (destroying) return;
    destroying = true;

    Node* cell = node.Get();
    if (cell && cell->cage) {
        cell->CageExplode();
        return;
    }
    if (cell && cell->freeze) {
        cell->FreezeExplode();
        return;
    }
    if (grassInSwap && cell && !cell->grass) cell->GrassGenerate();

    Board* b = board.Get();
    if (b) {
        ++b->destroyingItems;
        if (IsPollution()) b->isPollutionExploreThisTime = true;
    }

    // A piece removed by other means while it shrinks never completes: its count is given back then,
    // or the board would wait for it forever.
    auto completed = std::make_shared<bool>(false);
    Handle<Item> self(this);
    Handle<Board> owner(b);
    Tweens::Scale(gameObject(), Vector3(0, 0, 0), DestroyTime())
        .SetEase(Ease::Linear)
        .OnStart([self] {
            if (self) self->OnStartDestroy();
        })
        .OnComplete([self, completed] {
            *completed = true;
            if (self) self->OnCompleteDestroy();
        })
        .OnKill([owner, completed] {
            if (!*completed && owner) --owner->destroyingItems;
        });
}

void Item::OnStartDestroy() {
    if (Node* cell = node.Get()) cell->WaffleExplode();
    if (Board* b = board.Get()) {
        b->CollectItem(this);
        b->DestroyNeighborItems(this);
    }

    switch (effect) {
    case BREAKER_EFFECT::NORMAL:
        break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER:
        BigRowBreakerExplosion();
        return;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
        BigColumnBreakerExplosion();
        return;
    case BREAKER_EFFECT::CROSS:
        CrossBreakerExplosion();
        return;
    case BREAKER_EFFECT::CROSS_X_BREAKER:
        CrossXBreakerExplosion();
        return;
    case BREAKER_EFFECT::BOMB_X_BREAKER:
        BombXBreakerExplosion();
        return;
    case BREAKER_EFFECT::NONE:
        return;
    }

    if (IsCookie())
        CookieExplosion();
    else if (IsGingerbread())
        GingerbreadExplosion();
    else if (IsRockCandy())
        RockCandyExplosion();
    else if (IsMarshmallow() || IsPollution())
        MarshmallowExplosion();
    else if (IsChocolate())
        ChocolateExplosion();
    else if (IsCollectible())
        CollectibleExplosion();
    else if (type == ITEM_TYPE::COOKIE_RAINBOW)
        RainbowExplosion();
    else if (IsColumnBreaker(type))
        ColumnBreakerExplosion();
    else if (IsRowBreaker(type))
        RowBreakerExplosion();
    else if (IsBombBreaker(type))
        BombBreakerExplosion();
    else if (IsXBreaker(type))
        XBreakerExplosion();
    // Pests, magic boxes and the five-moves piece go without a blast of their own.
}

void Item::OnCompleteDestroy() {
    Board* b = board.Get();
    Node* cell = node.Get();

    // Scored, with its pop-up, before the follow-up piece takes the cell.
    if (b) b->AddItemScore(this);

    if (cell && cell->item == this) {
        if (next != ITEM_TYPE::NONE) {
            cell->item.Reset();
            cell->GenerateItem(next);
            if (nextSound) PlayCreationSound(next);
        } else if (type == ITEM_TYPE::MagicBox_1) {
            // The box stays; it opens at the end of the turn.
            if (b) b->AddToMagicBoxList(this);
            cell->item.Reset();
            cell->GenerateItem(ITEM_TYPE::MagicBox_1);
        } else if (const ITEM_TYPE reduced = ReducedBlocker(type); reduced != ITEM_TYPE::NONE) {
            cell->item.Reset();
            cell->GenerateItem(reduced);
        } else {
            cell->item.Reset();
            if (type == ITEM_TYPE::Add_5Moves && b) b->AddMosesItemDestory(cell);
        }
    }

    if (b) --b->destroyingItems;

    if (destroying) {
        if (dropping) {
            if (b) --b->droppingItems;
            dropping = false; // its fall can no longer count itself down
        }
        gameObject()->GetWorld().Destroy(gameObject());
    }
}

Sequence Item::ResetDestroying() {
    co_await Wait(DestroyTime());
    destroying = false;
}

} // namespace cw
