#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"

namespace cw {

// What the focus of a remote control or game controller can rest on: a control OK presses, or a
// region of the world that moves a cursor of its own while it has the focus (a game board).
class IFocusable {
public:
    virtual ~IFocusable() = default;

    // Whether it takes the focus now (interactable); it must also be shown and not covered.
    virtual bool CanFocus() const = 0;
    // Its rectangle in screen points; the frame is drawn around it and moves measure from it.
    virtual Rect FocusRect() const = 0;
    // OK went down (and is then released): the control's click.
    virtual void FocusSubmit(bool down) = 0;
    // An arrow while it has the focus; true when it used the arrow itself (a slider's value, a
    // cursor inside a region), false to move the focus on in that direction. y is down.
    virtual bool FocusMove(Vector2 /*direction*/) { return false; }
    virtual void FocusChanged(bool /*focused*/) {}
    // Where moves away from it start (a region's cursor); by default its rectangle.
    virtual Rect FocusCursorRect() const { return FocusRect(); }
    // A world region, covered when the UI is on top of it; UI controls are covered when the topmost
    // UI under their centre is not theirs.
    virtual bool FocusInWorld() const { return false; }
    // Shows where the focus is by itself (a board's cursor), so no frame is drawn around it.
    virtual bool FocusDrawsItself() const { return false; }
    // Preferred when a screen opens and nothing had the focus before.
    virtual bool FocusPreferred() const { return false; }
};

} // namespace cw
