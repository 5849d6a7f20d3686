#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Selectable.hpp"

namespace cw {

class FieldBinder;
class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle stretches to the value and the handle rides on it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // It does not shrink under the finger: the finger drags along it.
    Slider() { pressedScale = 1; }

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    // Left and right step the value by a tenth of its range.
    bool FocusMove(Vector2 direction) override;

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Awake() override;
    void LateUpdate() override;
    // Also the fill and the handle already show the value.
    bool Idle(const TimeState& next) const override;
    static void Bind(FieldBinder& b, Slider& s);

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateDrag(const PointerEventData& e);
    void UpdateVisuals();
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0;
};

} // namespace cw
