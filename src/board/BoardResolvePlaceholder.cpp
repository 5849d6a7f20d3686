// Stand-ins for the resolution of lines and the special pairs until destruction and its effects are
// built: lines vanish on the next frame, without specials, score, targets or layer damage; the board falls
// until nothing lines up and is released for the next swap. Delete this file when they land.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "engine/scene/World.hpp"

namespace cw {
namespace {

// Runs on the board and ends with it.
Sequence ResolveLinesPlaceholder(Board* board) {
    ++board->matching;
    co_await NextFrame();
    for (auto lines = board->GetMatches(FIND_DIRECTION::NONE, 3); !lines.empty();
         lines = board->GetMatches(FIND_DIRECTION::NONE, 3)) {
        for (const MatchList& line : lines)
            for (const Handle<Item>& piece : line)
                if (Item* p = piece.Get()) {
                    if (p->node) p->node->item.Reset();
                    p->gameObject()->GetWorld().DestroyImmediate(p->gameObject());
                }
        board->Drop();
        co_await WaitUntil([board] { return board->droppingItems == 0; });
        ++board->dropTime;
    }
    if (--board->matching == 0) board->lockSwap = false;
}

} // namespace

void Board::FindMatches() {
    StartSequence(ResolveLinesPlaceholder(this));
}

Sequence Item::RainbowDestroy(Handle<Item> thisItem, Handle<Item> /*otherItem*/) {
    if (thisItem && thisItem->board) thisItem->board->FindMatches();
    co_return;
}

void Item::TwoColRowBreakerDestroy(Item*, Item*) {}
void Item::TwoBombBreakerDestroy(Item*, Item*) {}
void Item::TwoXBreakerDestory(Item*, Item*) {}
void Item::ColRowBreakerAndBombBreakerDestroy(Item*, Item*) {}
void Item::ColRowBreakerAndXBreakerDestroy(Item*, Item*) {}
void Item::BombBreakerAndXBreakerDestroy(Item*, Item*) {}

} // namespace cw
