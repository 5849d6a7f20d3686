// The in-level boosters acting on the board, and the pre-level boosters placed when it is built.
#include "board/Board.hpp"
#include "board/BoosterInventory.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"

#include "engine/core/Random.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <initializer_list>

namespace cw {
namespace {

// In front of the pieces, where the other board effects play.
constexpr float kPropEffectDepth = -16;
// Where the sweeps start: past the right edge for a row, under the bottom edge for a column.
constexpr float kRowSweepX = 5.5f;
constexpr float kColumnSweepY = -5.5f;

// Gives 0 without a loader, a level that none of the tutorial lists below contain.
int CurrentLevel() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->level : 0;
}

bool TutorialAtStep(const Board& board, std::initializer_list<int> levels, int step) {
    return board.Screen().TutorialStep() == step &&
           std::find(levels.begin(), levels.end(), CurrentLevel()) != levels.end();
}

// Without a configuration the swap takes no time, so the pieces change places at once.
float SwapSeconds() {
    const Configure* c = Configure::instance();
    return c ? c->swapTime : 0;
}

// Sets both directions of the link and the parent together. The piece's former node is not
// cleared, so a swap must call this for both pieces, each call overwriting what the other left
// behind.
void MoveToNode(Item& piece, Node& node) {
    node.item = &piece;
    piece.node = &node;
    piece.gameObject()->SetParent(node.gameObject(), true);
}

// The movable plain cookies, in the order of the board's piece list.
std::vector<Item*> MovableCookies(const Board& board) {
    std::vector<Item*> cookies;
    for (Item* piece : board.GetListItems())
        if (piece && piece->IsCookie() && piece->Movable()) cookies.push_back(piece);
    return cookies;
}

// One of a pre-level booster leaves the inventory as it is used.
void TakeOne(RewardType kind) {
    if (GameData* data = GameData::Ins()) data->ChangeItem(kind, -1);
}

} // namespace

// Any earlier glow is removed first, so a node holds one at most, and ovenActive is what finds it
// again.
void Node::AddOvenBoosterActive() {
    RemoveOvenBoosterActive();
    GameObject* glow = Templates::Instantiate(PrefabPath::BoosterActive, gameObject());
    if (!glow) return;
    glow->name = "Booster Active";
    if (Board* b = board.Get()) glow->SetLocalPosition(b->NodeLocalPosition(i, j));
    ovenActive = glow;
}

void Node::RemoveOvenBoosterActive() {
    if (GameObject* glow = ovenActive.Get()) glow->GetWorld().DestroyImmediate(glow);
    ovenActive.Reset();
}

// Starts the effect of the selected booster on the tapped piece. The oven breaker goes its own way
// at the end because it needs two taps and completes itself after the swap; the others are
// completed here, as soon as their effect has started.
void Board::DestroyBoosterItems(Item* boosterItem) {
    if (!boosterItem) return;
    if (boosterItem->Destroyable() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
        // Refused before anything is locked or spent, so the booster stays selected and another
        // piece can be tapped.
        if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsCookie()) return;
        lockSwap = true;
        Handle<Item> piece(boosterItem);
        switch (booster) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            DestroySingleBooster(boosterItem);
            break;
        case BOOSTER_TYPE::ROW_BREAKER:
            StartSequence(DestroyRowBooster(piece));
            break;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            StartSequence(DestroyColumnBooster(piece));
            break;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            StartSequence(DestroyRainbowBooster(piece));
            break;
        default:
            break;
        }
        // Must follow the switch, since it may reset the booster the switch reads. The row and
        // column sequences may still be waiting at this point, which is fine because they do not
        // read it.
        BoosterComplete();
        if (TutorialAtStep(*this, {12, 14, 15, 18}, 2)) Screen().HideTutorial();
        return;
    }
    // The oven breaker moves pieces instead of breaking them, so the test is Movable and not
    // Destroyable.
    if (booster == BOOSTER_TYPE::OVEN_BREAKER && boosterItem->Movable())
        StartSequence(DestroyOvenBooster(Handle<Item>(boosterItem)));
}

void Board::DestroySingleBooster(Item* item) {
    HideHint();
    Screen().PlaySound(BoardSound::SingleBooster);
    // The same-colour clear below may take this piece too, so it is looked up again through the
    // handle before its own Destroy.
    Handle<Item> piece(item);
    if (item->type == ITEM_TYPE::COOKIE_RAINBOW && !item->IsFrozen()) {
        if (const LevelLoader* level = LevelLoader::instance())
            item->DestroyItemsSameColor(level->RandomColor(), item->needGenreateGrass());
    }
    if (Item* still = piece.Get()) still->Destroy(false, false);
    FindMatches();
}

Sequence Board::DestroyRowBooster(Handle<Item> item) {
    HideHint();
    Screen().PlaySound(BoardSound::RowBooster);
    if (!item) co_return;
    // The sweep starts beyond the right edge at the height of the piece: for a piece at y = 1.4 it
    // spawns at (5.5, 1.4, -16). The half second that follows lets it play before the row breaks.
    EffectPool::Spawn(PrefabPath::RowPropEffect,
                      {kRowSweepX, item->gameObject()->LocalPosition().y, kPropEffectDepth});
    co_await Wait(0.5);
    // The piece may be gone after the wait. The row is then left alone, but matches are still
    // searched.
    if (Item* piece = item.Get()) piece->RowDestroy(-1, false);
    co_await Wait(0.1);
    FindMatches();
}

Sequence Board::DestroyColumnBooster(Handle<Item> item) {
    HideHint();
    // The column breaker shares the row breaker's sound.
    Screen().PlaySound(BoardSound::RowBooster);
    if (!item) co_return;
    // The row sweep turned upright: the piece gives x and the start lies under the bottom edge.
    EffectPool::Spawn(PrefabPath::ColumnPropEffect,
                      {item->gameObject()->LocalPosition().x, kColumnSweepY, kPropEffectDepth});
    co_await Wait(0.5);
    if (Item* piece = item.Get()) piece->ColumnDestroy(-1, false);
    co_await Wait(0.1);
    FindMatches();
}

// Clears the colour of the tapped piece itself; DestroyBoosterItems lets only cookies get this
// far.
Sequence Board::DestroyRainbowBooster(Handle<Item> item) {
    HideHint();
    Screen().PlaySound(BoardSound::RainbowBooster);
    if (Item* piece = item.Get()) piece->DestroyItemsSameColor(piece->color, piece->needGenreateGrass());
    co_await NextFixedStep();
}

// Runs once per tap, with ovenTouchItem carrying the first choice between runs. The first tap
// marks a piece, a second tap on the same cell cancels it, and a tap on another cell swaps the
// two. Only the swap reaches BoosterComplete, so choosing and cancelling cost nothing.
Sequence Board::DestroyOvenBooster(Handle<Item> item) {
    HideHint();
    Item* second = item.Get();
    if (!second || !second->node) co_return;
    Item* first = ovenTouchItem.Get();
    // A remembered piece that has been destroyed or has lost its node counts as no first tap, and
    // the current piece takes its place.
    if (!first || !first->node) {
        ovenTouchItem = item;
        second->node->AddOvenBoosterActive();
        Screen().PlaySound(BoardSound::ButtonClick);
        co_await NextFixedStep();
        co_return;
    }
    if (first->node->OrderOnBoard() == second->node->OrderOnBoard()) {
        first->node->RemoveOvenBoosterActive();
        ovenTouchItem.Reset();
        Screen().PlaySound(BoardSound::ButtonClick);
        co_await NextFixedStep();
        co_return;
    }

    // Swapping is locked only once both pieces are known; a first or cancelled tap leaves it as it
    // was.
    lockSwap = true;
    if (TutorialAtStep(*this, {25}, 2)) Screen().HideTutorial();
    second->node->AddOvenBoosterActive();
    Screen().PlaySound(BoardSound::OvenBooster);
    Screen().PlaySound(BoardSound::ButtonClick);
    // Pieces and nodes can disappear during the tween, so only these handles are used after it.
    // The nodes are noted now because MoveToNode changes the pieces' own links.
    Handle<Item> a(first), b(second);
    Handle<Node> nodeA(first->node), nodeB(second->node);
    // Both positions are read before either tween starts, so each piece heads for the place the
    // other held.
    const Vector3 posA = first->gameObject()->Position();
    const Vector3 posB = second->gameObject()->Position();
    Tweens::Move(first->gameObject(), posB, SwapSeconds());
    Tweens::Move(second->gameObject(), posA, SwapSeconds());
    co_await Wait(SwapSeconds());
    if (nodeA) nodeA->RemoveOvenBoosterActive();
    if (nodeB) nodeB->RemoveOvenBoosterActive();
    // All four must have survived, or the links stay as they were. With a in cell 3 and b in cell
    // 4, the first call puts a in 4 and the second puts b in 3, leaving no node pointing at its
    // old piece.
    if (a && b && nodeA && nodeB) {
        MoveToNode(*a, *nodeB);
        MoveToNode(*b, *nodeA);
        // Puts each piece exactly on its new cell, wherever the tween ended.
        a->gameObject()->SetLocalPosition(NodeLocalPosition(nodeB->i, nodeB->j));
        b->gameObject()->SetLocalPosition(NodeLocalPosition(nodeA->i, nodeA->j));
    }
    co_await EndOfFrame();
    // Forgetting the first piece lets the next oven tap begin a new pair.
    ovenTouchItem.Reset();
    BoosterComplete();
    co_await Wait(0.1);
    FindMatches();
}

void Board::BoosterComplete() {
    if (Screen().BoosterUsed()) return;
    // A board without its panel (the simulator, a bare board) still spends what it used.
    const BOOSTER_TYPE used = booster;
    booster = BOOSTER_TYPE::NONE;
    BoosterInventory::Take(used);
}

// Applies each chosen booster and takes one from the inventory. The rainbow and bomb flags are
// cleared on use, so a later call does not place them again.
void Board::SetBeginBooster() {
    Configure* c = Configure::instance();
    if (!c) return;
    // The five-moves flag stays set: the opening banner and the top bar still show the moves.
    if (c->beginFiveMoves) {
        TakeOne(RewardType::BeginFiveMoves);
        // Added to the level's own moves: 20 moves with a plusMoves of 5 start the board at 25.
        moveLeft += c->plusMoves;
    }
    if (c->beginRainbow) {
        c->beginRainbow = false;
        TakeOne(RewardType::BeginRainbow);
        const std::vector<Item*> cookies = MovableCookies(*this);
        if (!cookies.empty())
            cookies[static_cast<size_t>(Random::Range(0, static_cast<int>(cookies.size())))]
                ->ChangeToRainbow();
    }
    if (c->beginBombBreaker) {
        c->beginBombBreaker = false;
        TakeOne(RewardType::BeginBombBreaker);
        // Listed afresh, because the rainbow step above may just have changed one of the cookies.
        const std::vector<Item*> cookies = MovableCookies(*this);
        if (!cookies.empty()) {
            Item* piece = cookies[static_cast<size_t>(Random::Range(0, static_cast<int>(cookies.size())))];
            if (Node* node = piece->node.Get())
                node->ChangeNodeItemToTargetType(piece->ChangeToBombBreaker(), false);
        }
    }
}

} // namespace cw
