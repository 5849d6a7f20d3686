// The board's control loop: touches become drags, a drag becomes a swap of two neighbours, and the
// swap either stands (a move, handed to the resolution of lines) or slides back.
#include "board/Board.hpp"
#include "board/Fence.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "progress/Configure.hpp"

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

// The piece whose collider is under the touch.
Item* PieceUnderTouch() {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint(Input::MousePosition());
    Collider2D* collider = Physics2D::OverlapPoint(world.xy());
    return collider ? collider->GetComponent<Item>() : nullptr;
}

float SwapSeconds() {
    const Configure* c = Configure::instance();
    return c ? c->swapTime : 0;
}

struct HelpSwap {
    int level;
    int step;
    int cell;
    SWAP_DIRECTION direction;
};

// The only swaps a tutorial step accepts; steps not listed accept every swap.
constexpr HelpSwap kHelpSwaps[] = {
    {1, 2, 10, SWAP_DIRECTION::BOTTOM},  {1, 2, 17, SWAP_DIRECTION::TOP},
    {2, 1, 1, SWAP_DIRECTION::BOTTOM},   {2, 1, 8, SWAP_DIRECTION::TOP},
    {2, 2, 9, SWAP_DIRECTION::BOTTOM},   {2, 2, 16, SWAP_DIRECTION::TOP},
    {3, 1, 2, SWAP_DIRECTION::BOTTOM},   {3, 1, 10, SWAP_DIRECTION::TOP},
    {3, 2, 19, SWAP_DIRECTION::BOTTOM},  {3, 2, 27, SWAP_DIRECTION::TOP},
    {4, 1, 23, SWAP_DIRECTION::RIGHT},   {4, 1, 24, SWAP_DIRECTION::LEFT},
    {4, 2, 41, SWAP_DIRECTION::RIGHT},   {4, 2, 42, SWAP_DIRECTION::LEFT},
    {5, 1, 21, SWAP_DIRECTION::RIGHT},   {5, 1, 22, SWAP_DIRECTION::LEFT},
    {141, 1, 45, SWAP_DIRECTION::RIGHT}, {141, 1, 46, SWAP_DIRECTION::LEFT},
};

void SetParentNode(Item& piece, Node& node) {
    node.item = &piece;
    piece.node = &node;
    piece.gameObject()->SetParent(node.gameObject(), true);
}

} // namespace

bool Item::IsSpecialPair(const Item& a, const Item& b) {
    const auto rainbowWith = [](const Item& rainbow, const Item& other) {
        return rainbow.type == ITEM_TYPE::COOKIE_RAINBOW &&
               (other.IsCookie() || Item::IsBreaker(other.type) || other.type == ITEM_TYPE::COOKIE_RAINBOW);
    };
    return rainbowWith(a, b) || rainbowWith(b, a) || (Item::IsBreaker(a.type) && Item::IsBreaker(b.type));
}

// --- the board's frame

bool Board::TakesSwaps() const {
    const Configure* c = Configure::instance();
    return state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft > 0 && !(c && c->touchIsSwallowed);
}

void Board::BeginPlayerMove() {
    skipGenerateGingerbread = false;
    movingGingerbread = false;
    generatingGingerbread = false;
    pestEatingCooking = false;
    generatingPest = false;
}

bool Board::PressReaches(int i, int j) {
    return !Screen().TutorialCovers(CellPosition(i, j));
}

bool Board::CursorBooster(Item* piece) {
    if (booster == BOOSTER_TYPE::NONE || !TakesSwaps()) return false;
    // A tap the overlay takes sets nothing off, but it is still the booster's press.
    if (const Node* cell = piece ? piece->node.Get() : nullptr; !cell || PressReaches(cell->i, cell->j))
        DestroyBoosterItems(piece);
    return true;
}

bool Board::CursorSwap(Item& piece, Vector2 direction) {
    if (!TakesSwaps() || booster != BOOSTER_TYPE::NONE || !piece.Movable()) return false;
    if (const Node* cell = piece.node.Get(); cell && !PressReaches(cell->i, cell->j)) return false;
    BeginPlayerMove();
    // A drag's delta points against the finger, in world units (y up).
    piece.SwapDirection(Vector3(-direction.x, direction.y, 0));
    return true;
}

void Board::Update() {
    if (state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft > 0) {
        if (const Configure* c = Configure::instance(); c && c->touchIsSwallowed) return;
        // A press a button or popup took is not a touch on the board: a quick tap can press and
        // release a popup's button within one frame, after which the board takes touches again.
        const EventSystem* events = EventSystem::Current();
        if (Input::GetMouseButtonDown(0) && !(events && events->IsPointerOverUI())) {
            Item* piece = PieceUnderTouch();
            if (booster != BOOSTER_TYPE::NONE)
                DestroyBoosterItems(piece);
            else if (piece && piece->Movable()) {
                piece->drag = true;
                piece->Wake();
                piece->mousePostion = piece->GetMousePosition();
                piece->deltaPosition = Vector3();
                _pressedItem = piece;
                BeginPlayerMove();
            }
        }
        if (Input::GetMouseButtonUp(0) && booster == BOOSTER_TYPE::NONE) {
            if (Item* piece = PieceUnderTouch()) {
                piece->drag = false;
                piece->swapDirection = Vector3();
            }
            // A release over another cell than the press must end the press's drag too, or the
            // pointer moving later without a touch would still swap that piece.
            if (Item* pressed = _pressedItem.Get(); pressed && pressed->drag && !pressed->swapItem) {
                pressed->drag = false;
                pressed->swapDirection = Vector3();
            }
            _pressedItem.Reset();
        }
    }
    if (ResolutionSettled()) state = GAME_STATE::WAITING_USER_SWAP;
}

bool Board::ResolutionSettled() const {
    return state == GAME_STATE::DESTROYING_ITEMS && !lockSwap && destroyingItems == 0 && droppingItems == 0 &&
           flyingItems == 0 && matching == 0;
}

bool Board::Idle(const TimeState&) const {
    return !ResolutionSettled();
}

// --- a piece's drag

void Item::Update() {
    // Only a drag needs the frame: the press that starts one wakes the piece.
    if (!drag) return Sleep();
    deltaPosition = mousePostion - GetMousePosition();
    if (swapDirection == Vector3()) SwapDirection(deltaPosition);
}

Vector3 Item::GetMousePosition() const {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    Vector3 world = camera->ScreenToWorldPoint(Input::MousePosition());
    world.z = 0;
    return world;
}

void Item::SwapDirection(Vector3 delta) {
    if (delta.Magnitude() <= kSwapReach) return;
    if (std::abs(delta.y) < std::abs(delta.x))
        swapDirection = Vector3(delta.x > 0 ? 1.0f : -1.0f, 0, 0);
    else if (std::abs(delta.x) < std::abs(delta.y))
        swapDirection = Vector3(0, delta.y > 0 ? 1.0f : -1.0f, 0);

    // The delta points against the finger: a positive x is a drag to the left.
    SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
    Node* neighbour = nullptr;
    if (Node* cell = node.Get()) {
        if (swapDirection.x > 0) {
            direction = SWAP_DIRECTION::LEFT;
            neighbour = cell->LeftNeighbor();
        } else if (swapDirection.x < 0) {
            direction = SWAP_DIRECTION::RIGHT;
            neighbour = cell->RightNeighbor();
        } else if (swapDirection.y > 0) {
            direction = SWAP_DIRECTION::BOTTOM;
            neighbour = cell->BottomNeighbor();
        } else if (swapDirection.y < 0) {
            direction = SWAP_DIRECTION::TOP;
            neighbour = cell->TopNeighbor();
        }
    }
    if (neighbour && neighbour->item && neighbour->item->Movable()) neighborNode = neighbour;

    Node* target = neighborNode.Get();
    if (target && target->item && CheckHelpSwapable(direction) &&
        !FenceInTwoItems(direction, node.Get(), target)) {
        swapItem = target->item.Get();
        if (Board* b = board.Get()) {
            b->touchedItem = this;
            b->swappedItem = swapItem;
        }
        Swap();
        return;
    }
    Reset();
}

bool Item::HelpSwapAccepted(int level, int step, int cell, SWAP_DIRECTION direction) {
    bool listed = false;
    for (const HelpSwap& s : kHelpSwaps) {
        if (s.level != level || s.step != step) continue;
        listed = true;
        if (s.cell == cell && s.direction == direction) return true;
    }
    return !listed;
}

bool Item::CheckHelpSwapable(SWAP_DIRECTION direction) const {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || !node) return true;
    return HelpSwapAccepted(level->level, ShownTutorialStep(), node->OrderOnBoard(), direction);
}

// The step the level's tutorial shows, 0 when none is active.
int Item::ShownTutorialStep() {
    const Board* board = Board::Ins();
    return board && board->Screen().TutorialActive() ? board->Screen().TutorialStep() : 0;
}

bool Item::FenceInTwoItems(SWAP_DIRECTION direction, const Node* orignal, const Node* target) const {
    return (orignal && orignal->fence && orignal->fence->CannotSwap(direction, false)) ||
           (target && target->fence && target->fence->CannotSwap(direction, true));
}

// --- the swap

void Item::Swap() {
    Item* partner = swapItem.Get();
    if (swapDirection == Vector3() || !neighborNode || !partner) return;
    // A piece that has just landed may still wobble: it settles first, or the swap would take the
    // wobble's offset along.
    Tweens::Kill(gameObject(), kLandingWobble, true);
    Tweens::Kill(partner->gameObject(), kLandingWobble, true);
    ExchangeWith(*partner, &Item::OnStartSwap, &Item::OnCompleteSwap);
}

void Item::ExchangeWith(Item& partner, void (Item::*onStart)(), void (Item::*onComplete)()) {
    const Vector3 mine = gameObject()->Position();
    const Vector3 theirs = partner.gameObject()->Position();
    const Handle<Item> self(this);
    Tweens::Move(gameObject(), theirs, SwapSeconds())
        .SetEase(Ease::Linear)
        .OnStart([self, onStart] {
            if (self) (self.Get()->*onStart)();
        })
        .OnComplete([self, onComplete] {
            if (self) (self.Get()->*onComplete)();
        });
    Tweens::Move(partner.gameObject(), mine, SwapSeconds()).SetEase(Ease::Linear);
}

void Item::OnStartSwap() {
    SetRenderOrder(1);
    if (Board* b = board.Get()) b->Screen().PlaySound(BoardSound::Swap);
    if (Board* b = board.Get()) {
        b->lockSwap = true;
        b->HideHint();
        b->dropTime = 1;
    }
    if (Board* b = board.Get()) b->Screen().HideTutorial();
}

void Item::OnCompleteSwap() {
    SetRenderOrder(0);
    Item* partner = swapItem.Get();
    Board* b = board.Get();
    if (!partner || !b || !neighborNode || !node) {
        Reset();
        if (b) b->lockSwap = false;
        return;
    }
    SwapItem();
    // Only the lengths count here: the lines are collected into one buffer, not copied into lists.
    std::vector<Item*> line;
    node->FindMatches(FIND_DIRECTION::NONE, 3, line);
    const size_t A = line.size();
    size_t B = 0;
    if (partner->node) {
        partner->node->FindMatches(FIND_DIRECTION::NONE, 3, line);
        B = line.size();
    }
    const bool special = IsSpecialPair(*this, *partner);
    const Configure* c = Configure::instance();
    if (A == 0 && B == 0 && !special && c && c->checkSwap) {
        SwapBack();
        return;
    }

    --b->moveLeft;
    b->Screen().MoveUsed(false);
    if (special) {
        StartSequence(RainbowDestroy(this, partner));
        TwoColRowBreakerDestroy(this, partner);
        TwoBombBreakerDestroy(this, partner);
        TwoXBreakerDestory(this, partner);
        ColRowBreakerAndBombBreakerDestroy(this, partner);
        ColRowBreakerAndXBreakerDestroy(this, partner);
        BombBreakerAndXBreakerDestroy(this, partner);
        Reset();
        return;
    }

    // The swap's own line makes its special on the piece that moved into it.
    const Vector3 movement = gameObject()->Position() - partner->gameObject()->Position();
    if (A == 4)
        next = GetColRowBreaker(type, movement);
    else if (B == 4)
        partner->next = GetColRowBreaker(partner->type, movement);
    else if (A >= 5)
        next = ITEM_TYPE::COOKIE_RAINBOW;
    else if (B >= 5)
        partner->next = ITEM_TYPE::COOKIE_RAINBOW;
    b->FindMatches();
    Reset();
}

void Item::SwapItem() {
    Item* partner = swapItem.Get();
    Node* from = node.Get();
    Node* to = neighborNode.Get();
    if (!partner || !from || !to) return;
    SetParentNode(*partner, *from);
    SetParentNode(*this, *to);
}

void Item::SwapItemBack() {
    Item* partner = swapItem.Get();
    if (!partner || !partner->node || !node) return;
    Node* original = partner->node.Get();
    Node* neighbour = node.Get();
    SetParentNode(*this, *original);
    SetParentNode(*partner, *neighbour);
}

void Item::SwapBack() {
    Item* partner = swapItem.Get();
    ExchangeWith(*partner, &Item::OnStartSwapBack, &Item::OnCompleteSwapBack);
}

void Item::OnStartSwapBack() {
    SetRenderOrder(1);
    if (Board* b = board.Get()) {
        b->Screen().PlaySound(BoardSound::SwapBack);
        b->Screen().TutorialSwapBack();
    }
}

void Item::OnCompleteSwapBack() {
    SetRenderOrder(0);
    SwapItemBack();
    Board* b = board.Get();
    if (b && node) gameObject()->SetPosition(b->CellPosition(node->i, node->j));
    Reset();
    if (b) {
        b->lockSwap = false;
        b->Hint();
    }
}

void Item::Reset() {
    drag = false;
    swapDirection = Vector3();
    neighborNode.Reset();
    swapItem.Reset();
}

void Item::SetRenderOrder(int order) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

} // namespace cw
