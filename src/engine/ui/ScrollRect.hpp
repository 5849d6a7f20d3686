#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace cw {

class FieldBinder;
class RectTransform;

// A scroll view: drags its content inside the viewport, keeps gliding after release (inertia,
// slowing by decelerationRate per second), and springs back when pulled past an edge (elastic).
// It runs on unscaled time, so it moves the same on a paused game and on the virtual clock.
// Units are the viewport's local units.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // by default this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;  // units per wheel step
    Event<Vector2> onValueChanged; // the normalized position

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }
    // 0..1 along each axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(y, 1); }
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(x, 0); }

    // Scrolls, at once and no further than the content reaches, until `target` (inside the content)
    // shows with a margin: a remote control's focus never goes out of view.
    void ScrollIntoView(const RectTransform& target);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;
    static void Bind(FieldBinder& b, ScrollRect& s);

private:
    RectTransform* View() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedAxis(float value, int axis);

    Rect viewBounds_;
    Rect contentBounds_;
    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    bool dragging_ = false;
    bool scrolling_ = false;
};

} // namespace cw
