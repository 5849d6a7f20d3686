/*
 * Turns focus and direction input into a cursor cell on the board, and hands swaps and boosters to
 * the Board component on the same object. The focus handlers change row, column or picked; except
 * where a booster takes the press or the focus leaves the board, they end in Show, which brings
 * the drawn cursor into line with those fields. LateUpdate then watches the board for changes made
 * elsewhere: a newly armed booster, or a pick it no longer takes. The cursor object is made in
 * Awake and held by handles that are checked before each use.
 */
#include "board/BoardCursor.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "engine/app/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(BoardCursor);

namespace {
constexpr const char* kCursor = "Sprites/Board/Cursor";
constexpr const char* kPicked = "Sprites/Board/CursorPicked";
} // namespace

void BoardCursor::Bind(FieldBinder& b, BoardCursor& c) {
    b.Field("row", c.row);
    b.Field("column", c.column);
}

void BoardCursor::Awake() {
    GameObject* o = GameObject::Create("Cursor", gameObject());
    SpriteRenderer* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = kCursor;
    // Over everything on the board; it hides whenever a popup takes the focus.
    sprite->sortingLayer = "On Top UI";
    sprite->sortingOrder = 100;
    sprite->size = {Board::NodeSize() * kSize, Board::NodeSize() * kSize};
    o->SetActive(false);
    cursor_ = o;
    sprite_ = sprite;
}

Board* BoardCursor::GetBoard() const {
    return GetComponent<Board>();
}

bool BoardCursor::Playable(int i, int j) const {
    // A missing board, a missing node and a node with no tile all count as not playable. The
    // starting cell -1, -1 passes through here too, which is how PlaceOnBoard learns that no cell
    // has been chosen.
    const Board* board = GetBoard();
    const Node* node = board ? board->GetNode(i, j) : nullptr;
    return node && node->tile;
}

bool BoardCursor::CanFocus() const {
    const Board* board = GetBoard();
    // The camera is required because the focus rectangles are worked out in screen space.
    return board && board->IsActiveAndEnabled() && !board->nodes.empty() && Camera::Main();
}

Rect BoardCursor::CellRect(int i, int j) const {
    Board* board = GetBoard();
    const Camera* camera = Camera::Main();
    if (!board || !camera) return {};
    const Vector3 centre = board->CellPosition(i, j);
    const float half = Board::NodeSize() * 0.5f;
    // Two opposite corners are projected and then sorted by min and max, so the rectangle comes
    // out right whichever way the screen's y axis runs.
    const Vector2 a = camera->WorldToScreenPoint(centre - Vector3(half, half, 0)).xy();
    const Vector2 b = camera->WorldToScreenPoint(centre + Vector3(half, half, 0)).xy();
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Rect BoardCursor::FocusRect() const {
    const Board* board = GetBoard();
    if (!board || board->Rows() <= 0 || board->Columns() <= 0) return {};
    // The two opposite corner cells bound the whole board. The check above keeps an empty board
    // from asking for row or column -1.
    const Rect first = CellRect(0, 0), last = CellRect(board->Rows() - 1, board->Columns() - 1);
    return Rect::MinMax({std::min(first.x, last.x), std::min(first.y, last.y)},
                        {std::max(first.xMax(), last.xMax()), std::max(first.yMax(), last.yMax())});
}

Rect BoardCursor::FocusCursorRect() const {
    return row >= 0 ? CellRect(row, column) : FocusRect();
}

void BoardCursor::PlaceOnBoard() {
    const Board* board = GetBoard();
    // A cell that is still playable is kept, so a returning focus resumes where it was.
    if (!board || Playable(row, column)) return;
    // The playable cell nearest the middle.
    const float mi = (board->Rows() - 1) * 0.5f, mj = (board->Columns() - 1) * 0.5f;
    // A negative best means nothing found yet. On an 8 by 8 board the middle is 3.5, 3.5 and four
    // cells lie at distance 1; the strict comparison keeps the first one met, 3, 3. With no
    // playable cell, row and column stay as they were.
    float best = -1;
    for (int i = 0; i < board->Rows(); ++i)
        for (int j = 0; j < board->Columns(); ++j) {
            const float d = std::abs(i - mi) + std::abs(j - mj);
            if (Playable(i, j) && (best < 0 || d < best)) {
                best = d;
                row = i;
                column = j;
            }
        }
}

void BoardCursor::FocusSubmit(bool down) {
    Board* board = GetBoard();
    if (!down || !board) return;
    PlaceOnBoard();
    const Node* node = board->GetNode(row, column);
    Item* piece = node ? node->item.Get() : nullptr;
    // An armed booster has first claim on the press, even over a cell with no piece, and the pick
    // is then left alone.
    if (board->CursorBooster(piece)) return;
    // A piece under a tutorial's button is out of a finger's reach, and so of the remote's.
    picked = !picked && piece && piece->Movable() && board->TakesSwaps() && board->PressReaches(row, column);
    // A second press on a picked piece puts it down, and Show brings back the plain sprite.
    Show();
}

bool BoardCursor::FocusMove(Vector2 direction) {
    Board* board = GetBoard();
    if (!board) return false;
    PlaceOnBoard();
    // Rows grow downwards, so a direction of 0, 1 is one row down. The cast drops fractions, so
    // whole steps are expected.
    const int di = static_cast<int>(direction.y), dj = static_cast<int>(direction.x);
    if (picked) {
        // The pick ends whether or not the board carries out the swap. The cursor stays on its
        // cell, and the arrow counts as used even at the board's edge.
        picked = false;
        const Node* node = board->GetNode(row, column);
        if (Item* piece = node ? node->item.Get() : nullptr) board->CursorSwap(*piece, direction);
        Show();
        return true;
    }
    // The next playable cell that way; none: the focus leaves the board.
    for (int i = row + di, j = column + dj; i >= 0 && j >= 0 && i < board->Rows() && j < board->Columns();
         i += di, j += dj)
        if (Playable(i, j)) {
            // Holes are jumped over: going right from column 2 with no tile at 3 lands on 4.
            row = i;
            column = j;
            Show();
            return true;
        }
    return false;
}

void BoardCursor::FocusChanged(bool focused) {
    focused_ = focused;
    picked = false;
    if (focused) PlaceOnBoard();
    Show();
}

void BoardCursor::Show() {
    GameObject* o = cursor_.Get();
    Board* board = GetBoard();
    if (!o || !board) return;
    const bool visible = focused_ && Playable(row, column);
    o->SetActive(visible);
    if (!visible) return;
    o->SetPosition(board->CellPosition(row, column));
    if (SpriteRenderer* sprite = sprite_.Get()) sprite->sprite = picked ? kPicked : kCursor;
}

bool BoardCursor::Idle(const TimeState&) const {
    // Mirrors the work of LateUpdate: a new job there needs its condition here as well. A visible
    // cursor is never idle, because its position and scale are refreshed there.
    const Board* board = GetBoard();
    if (!board) return true;
    const GameObject* o = cursor_.Get();
    return (board->booster != BOOSTER_TYPE::NONE) == boosterArmed_ && !(picked && !board->TakesSwaps()) &&
           !(o && o->ActiveSelf());
}

void BoardCursor::LateUpdate() {
    Board* board = GetBoard();
    if (!board) return;
    // A booster chosen with the remote is aimed on the board: the focus comes here.
    const bool armed = board->booster != BOOSTER_TYPE::NONE;
    if (armed && !boosterArmed_)
        if (FocusNavigator* focus = FocusNavigator::Current(); focus && focus->Enabled()) focus->Focus(this);
    // Remembered each time, so the focus is called only at the moment of arming and can be moved
    // away afterwards.
    boosterArmed_ = armed;
    // A swap the board no longer takes (the move ran, a popup came) drops the pick.
    if (picked && !board->TakesSwaps()) {
        picked = false;
        Show();
    }
    if (GameObject* o = cursor_.Get(); o && o->ActiveSelf()) {
        o->SetPosition(board->CellPosition(row, column));
        // A picked cursor swells and shrinks between 0.94 and 1.06 about every 0.7 seconds, on
        // unscaled time so that a changed time scale does not alter the beat.
        const float beat =
            picked ? 1.0f + 0.06f * static_cast<float>(std::sin(Time::unscaledTime() * 9.0)) : 1.0f;
        o->SetLocalScale({beat, beat, 1});
    }
}

} // namespace cw
