#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/GameObject.hpp"

#include <string>

namespace cw {

// The pointer as the event system sees it, passed to every handler. Positions are screen points.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;         // since the last event
    Vector2 pressPosition; // where the current press began
    Vector2 scrollDelta;   // wheel steps, y up
    int button = 0;
    Handle<GameObject> pointerEnter;    // what the pointer is over
    Handle<GameObject> pointerPress;    // the handler of the current press
    Handle<GameObject> rawPointerPress; // what was hit at the press
    Handle<GameObject> pointerDrag;     // the handler of dragging
    Handle<GameObject> pointerCurrentRaycast;
    bool currentRaycastIsUi = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true; // a handler may clear it at InitializePotentialDrag
};

// Handlers are interfaces of components on UI objects (hit by raycast targets) or world objects
// (hit by 2D colliders). An event goes to the first object up the hierarchy that handles it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Released over the same object it was pressed on, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// At the press, to the object that would be dragged.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Selection: the one object keys and text go to (a text field being edited).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Keys and text while selected.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnTextEditing(const std::string& composition, int cursor) = 0;
    virtual void OnKeyDown(KeyCode key) = 0;
};

} // namespace cw
