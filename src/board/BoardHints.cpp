/*
 * Looks for a possible move, shakes its pieces after a delay, and gives the board new colours when
 * there is none. CheckHint fills hintItems through FindAnyHint and starts ShowHint, which ends by
 * starting CheckHint again, so the two keep each other going. The counters checkHintCall and
 * showHintCall let one run of each through at a time. The colour search reads a snapshot of the
 * board, so TakeHintSnapshot has to come before any HintCellAt. Without a move, the board slides
 * out, is recoloured until a colour move exists, and slides back.
 */
#include "board/Board.hpp"
#include "board/Fence.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "progress/Configure.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <utility>

namespace cw {
namespace {

// The shake gets this id in ShowHint and is killed by it in TurnUpright, so both must use the same
// one.
constexpr const char* kHintAnimation = "HintAnimation";
constexpr double kPoll = 0.1;
// Also the length of the Wait after each slide, so the sequence goes on when the board has
// arrived.
constexpr float kSlideTime = 0.5f;

// Row and column steps from a cell; a positive dr goes down, a positive dc goes right.
struct Offset {
    int dr, dc;
};

// A pattern of the colour search: the mover M beside O and the two partners that line up with it.
struct ColorPattern {
    Offset mover;
    Offset partner1, partner2;
    // Points from O to the mover, as FenceInTwoItems expects when O is given as the first node.
    SWAP_DIRECTION direction;
};

// Take the first entry with O at (3, 4): the mover is (4, 4) below it and the partners are (3, 3)
// and (3, 2). Swapped up into O, the mover completes columns 2 to 4 of row 3. The last four
// entries bring the mover in from the side opposite the partners. A gap between two partners is
// not in the table; MiddleGapHint covers it.
constexpr ColorPattern kColorPatterns[] = {
    {{1, 0}, {0, -1}, {0, -2}, SWAP_DIRECTION::BOTTOM}, {{-1, 0}, {0, -1}, {0, -2}, SWAP_DIRECTION::TOP},
    {{1, 0}, {0, 1}, {0, 2}, SWAP_DIRECTION::BOTTOM},   {{-1, 0}, {0, 1}, {0, 2}, SWAP_DIRECTION::TOP},
    {{0, 1}, {-1, 0}, {-2, 0}, SWAP_DIRECTION::RIGHT},  {{0, 1}, {1, 0}, {2, 0}, SWAP_DIRECTION::RIGHT},
    {{0, -1}, {-1, 0}, {-2, 0}, SWAP_DIRECTION::LEFT},  {{0, -1}, {1, 0}, {2, 0}, SWAP_DIRECTION::LEFT},
    {{0, -1}, {0, 1}, {0, 2}, SWAP_DIRECTION::LEFT},    {{0, 1}, {0, -1}, {0, -2}, SWAP_DIRECTION::RIGHT},
    {{-1, 0}, {1, 0}, {2, 0}, SWAP_DIRECTION::TOP},     {{1, 0}, {-1, 0}, {-2, 0}, SWAP_DIRECTION::BOTTOM},
};

// Neighbours in the order the searches try them: left, right, above, below.
constexpr std::pair<Offset, SWAP_DIRECTION> kNeighbours[] = {
    {{0, -1}, SWAP_DIRECTION::LEFT},
    {{0, 1}, SWAP_DIRECTION::RIGHT},
    {{-1, 0}, SWAP_DIRECTION::TOP},
    {{1, 0}, SWAP_DIRECTION::BOTTOM},
};

Item* PieceOf(const Node* node) {
    return node ? node->item.Get() : nullptr;
}

bool MovablePiece(const Node* node) {
    const Item* item = PieceOf(node);
    return item && item->Movable();
}

// The shake is killed first, or it would go on turning the piece against the rotation back to 0.
void TurnUpright(Item* item) {
    Tweens::Kill(item->gameObject(), kHintAnimation);
    Tweens::RotateLocal(item->gameObject(), 0, 0.2f);
}

} // namespace

void Board::Hint() {
    StartSequence(CheckHint());
}

// True means the swap is blocked. The direction is always seen from the first node; the flag
// passed to CannotSwap tells the fence whether it stands on the far cell.
bool Board::FenceInTwoItems(SWAP_DIRECTION direction, Node* orignal, Node* target) const {
    if (const Fence* own = orignal ? orignal->fence.Get() : nullptr; own && own->CannotSwap(direction, false))
        return true;
    // A fence on the other cell only counts while a piece stands there.
    const Fence* other = target ? target->fence.Get() : nullptr;
    return other && PieceOf(target) && other->CannotSwap(direction, true);
}

// Drops an unsuitable piece without telling the caller, so GetHintByColor tests all three cells
// before it collects them.
void Board::CheckHintNode(Node* node, int color, bool needMove) {
    Item* item = PieceOf(node);
    if (!item || item->color != color || !item->Matchable()) return;
    if (needMove && !item->Movable()) return;
    hintItems.emplace_back(item);
}

// A rainbow needs no matching colour here: one movable neighbour without a fence between is
// enough, and the rainbow alone is hinted.
bool Board::GetHintByRainbowItem() {
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c) {
            Node* o = GetNode(r, c);
            Item* item = PieceOf(o);
            if (!item || item->type != ITEM_TYPE::COOKIE_RAINBOW || !item->Movable()) continue;
            for (const auto& [at, direction] : kNeighbours) {
                Node* t = GetNode(r + at.dr, c + at.dc);
                if (t && !FenceInTwoItems(direction, o, t) && MovablePiece(t)) {
                    hintItems = {Handle<Item>(item)};
                    return true;
                }
            }
        }
    return false;
}

// Two movable breakers side by side count as a move whatever their colours, because
// Item::IsSpecialPair accepts them.
bool Board::GetHintByBreaker() {
    auto movableBreaker = [](const Node* node) {
        const Item* item = PieceOf(node);
        return item && item->Movable() && Item::IsBreaker(item->type);
    };
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c) {
            Node* o = GetNode(r, c);
            if (!movableBreaker(o)) continue;
            for (const auto& [at, direction] : kNeighbours) {
                Node* t = GetNode(r + at.dr, c + at.dc);
                if (t && !FenceInTwoItems(direction, o, t) && movableBreaker(t)) {
                    hintItems = {Handle<Item>(PieceOf(t)), Handle<Item>(PieceOf(o))};
                    return true;
                }
            }
        }
    return false;
}

void Board::TakeHintSnapshot() {
    const int rows = Rows(), columns = Columns();
    const int stride = columns + 2 * kHintBorder;
    // The frame of kHintBorder cells keeps its default HintCell, so patterns can reach past the
    // edge without range checks. They read up to two cells out, so the border must not be smaller
    // than 2. With a border of 2 and 7 columns the stride is 11, and cell (0, 0) lies at 2 * 11 +
    // 2 = 24.
    hintCells_.assign(static_cast<size_t>(std::max(0, (rows + 2 * kHintBorder) * stride)), HintCell{});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            HintCell& cell = hintCells_[static_cast<size_t>((r + kHintBorder) * stride + c + kHintBorder)];
            cell.node = GetNode(r, c);
            const Item* item = PieceOf(cell.node);
            if (!item) continue;
            cell.color = item->color;
            cell.matchable = item->Matchable();
            cell.movable = item->Movable();
        }
}

// Does no bounds check: it needs a snapshot taken at the board's present size and a position at
// most kHintBorder cells outside it.
const Board::HintCell& Board::HintCellAt(int r, int c) const {
    const int stride = Columns() + 2 * kHintBorder;
    return hintCells_[static_cast<size_t>((r + kHintBorder) * stride + c + kHintBorder)];
}

// Finds the line that closes around `o`: two pieces of the colour on opposite sides and a third
// that moves in from another side. It needs a valid node and a current snapshot, both of which
// GetHintByColor provides.
bool Board::MiddleGapHint(Node* o, int color) {
    struct Found {
        Item* item;
        bool movable;
        bool horizontal;
    };
    Found found[4];
    size_t count = 0;
    for (const auto& [at, direction] : kNeighbours) {
        const HintCell& t = HintCellAt(o->i + at.dr, o->j + at.dc);
        // What CheckHintNode takes as a partner, beyond the fence.
        if (!t.node || t.color != color || !t.matchable || FenceInTwoItems(direction, o, t.node)) continue;
        // Filled in the order of kNeighbours, so horizontal finds come before vertical ones; the
        // choice of the mover below relies on that.
        found[count++] = {PieceOf(t.node), t.movable, at.dr == 0};
    }
    const auto h = std::count_if(found, found + count, [](const Found& f) { return f.horizontal; });
    const auto v = static_cast<std::ptrdiff_t>(count) - h;
    auto useAll = [&] {
        hintItems.clear();
        for (size_t k = 0; k < count; ++k)
            hintItems.emplace_back(found[k].item);
        return true;
    };
    // Three finds are always a pair on one axis and a single piece on the other, and the single
    // one has to move in. With left, above and below, h is 1 and v is 2, so the mover is found[0],
    // the left one. With left, right and below, it is found[2].
    if (count == 3) {
        if (h < v && found[0].movable) return useAll();
        if (v < h && found[2].movable) return useAll();
        return false;
    }
    // Fewer than three pieces around the gap can't fill it and still leave a pair on both sides.
    if (count != 4) return false;
    // All four sides: left, right, above, below. The mover leaves its opposite out.
    const Found& left = found[0];
    const Found& right = found[1];
    const Found& above = found[2];
    const Found& below = found[3];
    std::vector<Item*> hint;
    if (left.movable)
        hint = {left.item, above.item, below.item};
    else if (right.movable)
        hint = {right.item, above.item, below.item};
    else if (above.movable)
        hint = {left.item, right.item, above.item};
    else if (below.movable)
        hint = {left.item, right.item, below.item};
    else
        return false;
    hintItems.clear();
    for (Item* item : hint)
        hintItems.emplace_back(item);
    return true;
}

bool Board::GetHintByColor() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return false;
    // A copy, so shuffling doesn't reorder the level's own list.
    std::vector<int> colors = level->usingColors;
    Shuffle(colors);
    // Every pattern is tried on one reading of the board; only a full one is collected.
    TakeHintSnapshot();
    // The same conditions as CheckHintNode, but read from the snapshot.
    const auto takes = [&](const HintCell& cell, int color, bool needMove) {
        return cell.node && cell.color == color && cell.matchable && (!needMove || cell.movable);
    };
    for (int color : colors)
        for (int c = 0; c < Columns(); ++c)
            for (int r = 0; r < Rows(); ++r) {
                const HintCell& o = HintCellAt(r, c);
                // The piece on O has to change places with the mover, so a cell whose piece is
                // missing or fixed can't be the target.
                if (!o.movable) continue;
                for (const ColorPattern& p : kColorPatterns) {
                    const HintCell& mover = HintCellAt(r + p.mover.dr, c + p.mover.dc);
                    const HintCell& partner1 = HintCellAt(r + p.partner1.dr, c + p.partner1.dc);
                    const HintCell& partner2 = HintCellAt(r + p.partner2.dr, c + p.partner2.dc);
                    if (!takes(mover, color, true) || !takes(partner1, color, false) ||
                        !takes(partner2, color, false) || FenceInTwoItems(p.direction, o.node, mover.node))
                        continue;
                    hintItems.clear();
                    CheckHintNode(mover.node, color, true);
                    CheckHintNode(partner1.node, color, false);
                    CheckHintNode(partner2.node, color, false);
                    return true;
                }
                hintItems.clear();
                if (MiddleGapHint(o.node, color)) return true;
            }
    // A failed search leaves no pieces of an earlier hint behind.
    hintItems.clear();
    return false;
}

// Shuffles in place from the end: for three entries, slot 2 is swapped with one of slots 0 to 2,
// then slot 1 with one of slots 0 to 1. Lists of one or no entry stay as they are.
std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    // Which hint shows is only seen: the presentation's stream, so the rules draw the same numbers
    // however long the board waited; a seeded run still shows the same hints.
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        const int k = Random::Presentation().Range(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
    return list;
}

// Stops at the first search that succeeds, so a colour move is hinted only when there is no
// rainbow or breaker move.
bool Board::FindAnyHint() {
    return GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor();
}

Sequence Board::WaitUntilSwappable() {
    if (state != GAME_STATE::WAITING_USER_SWAP)
        co_await Poll(kPoll, [this] { return state == GAME_STATE::WAITING_USER_SWAP; });
    if (lockSwap) co_await Poll(kPoll, [this] { return !lockSwap; });
}

// OnStartSwap calls this as well. If ShowHint is still waiting at that moment, it finds an empty
// list, shakes nothing and goes straight on to CheckHint.
void Board::HideHint() {
    for (const Handle<Item>& item : hintItems)
        if (Item* piece = item.Get()) TurnUpright(piece);
    hintItems.clear();
}

void Board::OnCompleteShowHint(Item* item) {
    if (item) Tweens::RotateLocal(item->gameObject(), 0, 0.2f);
}

Sequence Board::CheckHint() {
    if (checkHintCall > 0) co_return;
    checkHintCall = 1;
    const Configure* configure = Configure::instance();
    // The guard stays raised: nothing more to hint until a continue resets it.
    if (!configure || !configure->showHint || moveLeft <= 0) co_return;

    HideHint();
    co_await WaitUntilSwappable();
    if (FindAnyHint()) {
        StartSequence(ShowHint());
        // Lowered so that the CheckHint started at the end of ShowHint gets past the guard.
        --checkHintCall;
        co_return;
    }

    PopupOpener* banner = noMatchesPopup.Get();
    if (noMatchesBanner) {
        --checkHintCall;
        co_return;
    }
    // Either of these makes TakesSwaps refuse input while the pieces are being replaced.
    state = GAME_STATE::NO_MATCHES_REGENERATING;
    lockSwap = true;
    if (banner) noMatchesBanner = banner->OpenPopup(true, false);
    co_await Wait(1);
    if (GameObject* open = noMatchesBanner.Get()) {
        if (Popup* popup = open->GetComponent<Popup>())
            popup->Close();
        else
            open->GetWorld().Destroy(open);
    }
    noMatchesBanner.Reset();
    co_await Wait(0.5);

    const Camera* camera = Camera::Main();
    // One full view width to the left: an aspect of 0.5 and an orthographic size of 8 give -8.
    const float away = camera ? -(camera->Aspect() * camera->orthographicSize * 2) : -20.f;
    Tweens::MoveLocal(gameObject(), {away, gameObject()->LocalPosition().y, 0}, kSlideTime).SetEase(Ease::OutBack);
    co_await Wait(kSlideTime);

    int count = 1;
    Log::Info("[Board] no move left: new colours, try {}", count);
    NoMoveRegenerate();
    // Only the colour search is repeated: FindAnyHint has already failed on rainbows and breakers,
    // and recolouring touches neither.
    while (!GetHintByColor()) {
        ++count;
        Log::Info("[Board] no move left: new colours, try {}", count);
        NoMoveRegenerate();
        // Gives up the rest of the frame after each try, so a long run of tries doesn't freeze the
        // game.
        co_await EndOfFrame();
        if (count >= kMaxRegenerations) {
            CommonTip::Show(LocalizedUtil::t("No matching candy..."));
            // Giving up ends in the lose sequence: the board stays out of view and checkHintCall
            // stays raised, so no further hint search starts.
            state = GAME_STATE::OPENING_POPUP;
            StartSequence(showFinalLose());
            co_return;
        }
    }

    Tweens::MoveLocal(gameObject(), {0, gameObject()->LocalPosition().y, 0}, kSlideTime).SetEase(Ease::OutBack);
    co_await Wait(kSlideTime);
    state = GAME_STATE::WAITING_USER_SWAP;
    // The new colours may have made lines.
    FindMatches();
    --checkHintCall;
}

Sequence Board::ShowHint() {
    // When a waiting run already exists, the new call can leave: the waiting one reads hintItems
    // only after its delay and so shows the latest hint.
    if (showHintCall > 0) co_return;
    const Configure* configure = Configure::instance();
    if (!configure || !configure->showHint) co_return;
    showHintCall = 1;
    co_await Wait(configure->hintDelay);
    co_await WaitUntilSwappable();

    // Pieces outside the hint may still be turned from an earlier shake, so they are set upright
    // at once.
    for (Item* item : GetListItems()) {
        if (!item) continue;
        const bool inHint = std::any_of(hintItems.begin(), hintItems.end(),
                                        [item](const Handle<Item>& h) { return h.Get() == item; });
        if (inHint) continue;
        Tweens::Kill(item->gameObject(), kHintAnimation);
        item->gameObject()->SetLocalRotation(0);
    }
    for (const Handle<Item>& hint : hintItems) {
        Item* item = hint.Get();
        if (!item) continue;
        Tweens::ShakeRotation(item->gameObject(), 1, 50)
            .SetEase(Ease::OutBack)
            .SetId(kHintAnimation)
            .OnComplete([this, piece = hint] { OnCompleteShowHint(piece.Get()); });
    }
    // The list is empty if a swap hid the hint during the wait; then there is nothing to leave on
    // show.
    if (!hintItems.empty()) co_await Wait(1.5);
    // Lowered before CheckHint starts, or the ShowHint which that run starts could be turned away.
    --showHintCall;
    StartSequence(CheckHint());
}

// Replaces the movable cookies and keeps all other pieces. Without a level or colours it changes
// nothing.
void Board::NoMoveRegenerate() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || level->usingColors.empty()) return;
    for (Item* item : GetListItems()) {
        if (!item || !item->Movable() || !item->IsCookie()) continue;
        const int color = level->RandomColor();
        item->color = color;
        const ITEM_TYPE kind = item->ChangeSpriteAndType(color);
        // The node and the new type must be taken before DestroyImmediate, since `item` can't be
        // used afterwards. The old piece goes at once, so it is gone when GenerateItem puts the
        // new one on the cell.
        Node* cell = item->node.Get();
        item->gameObject()->GetWorld().DestroyImmediate(item->gameObject());
        if (cell) cell->GenerateItem(kind);
    }
}

} // namespace cw
