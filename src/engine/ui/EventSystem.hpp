#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace cw {

class World;

// Routes the pointer and keys to handlers. The pointer goes to the topmost UI raycast target under
// it (the last drawn), and only where no UI takes it to the topmost 2D collider in the world, so UI
// blocks the world. Presses, releases, clicks and drags follow Unity's rules: a click needs the
// release over what was pressed, and a drag that starts cancels the press of a control that does
// not drag itself (a button inside a scroll view).
class EventSystem {
public:
    // Pixels a press must move before it is a drag, on a 960-pixel-high screen (scaled with it).
    static constexpr float kDragThreshold = 10;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    // Handles one pointer, key or text event; canvases must be laid out.
    void Process(World& world, const InputEvent& e);

    // Whether the pointer is over a UI raycast target (Unity's IsPointerOverGameObject).
    bool IsPointerOverUI() const { return overUi_; }
    // What a screen point hits: the UI raycast target on top, else the topmost world collider's object.
    static GameObject* Raycast(World& world, Vector2 screenPoint, bool* isUi = nullptr);

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old one (OnDeselect) and selects the new one (OnSelect); nullptr clears.
    void SetSelectedGameObject(GameObject* o);
    const PointerEventData& Pointer() const { return pointer_; }

private:
    void PointerDown(World& world, const InputEvent& e);
    void PointerMove(World& world, const InputEvent& e);
    void PointerUp(World& world, const InputEvent& e);
    void Hover(GameObject* target);
    void Scroll(World& world, const InputEvent& e);
    void Key(const InputEvent& e);

    PointerEventData pointer_;
    Handle<GameObject> selected_;
    bool pressed_ = false;
    bool overUi_ = false;
    EventSystem* previous_ = nullptr;
};

} // namespace cw
