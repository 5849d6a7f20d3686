#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/IFocusable.hpp"

namespace cw {

class Board;
class FieldBinder;
class SpriteRenderer;

// The board as a remote control plays it: while the board has the focus a cursor sits on one
// cell; arrows move it, OK picks the piece under it and the next arrow swaps that piece with its
// neighbour. With a booster armed, OK sets it off on the cell. Past the board's edge an arrow
// moves the focus on to the controls around it.
class BoardCursor : public Component, public IFocusable {
public:
    static constexpr float kSize = 1.22f; // of a cell: the ring sits on the cell's edge

    int row = -1;
    int column = -1;
    bool picked = false;

    bool CanFocus() const override;
    Rect FocusRect() const override;
    Rect FocusCursorRect() const override;
    void FocusSubmit(bool down) override;
    bool FocusMove(Vector2 direction) override;
    void FocusChanged(bool focused) override;
    bool FocusInWorld() const override { return true; }
    bool FocusDrawsItself() const override { return true; }
    bool FocusPreferred() const override { return true; }

    void Awake() override;
    void LateUpdate() override;
    // Hidden, with nothing armed or picked that the board no longer takes.
    bool Idle(const TimeState& next) const override;
    static void Bind(FieldBinder& b, BoardCursor& c);

private:
    Board* GetBoard() const;
    bool Playable(int i, int j) const;
    Rect CellRect(int i, int j) const;
    void PlaceOnBoard();
    void Show();

    Handle<GameObject> cursor_;
    Handle<SpriteRenderer> sprite_;
    bool focused_ = false;
    bool boosterArmed_ = false;
};

} // namespace cw
