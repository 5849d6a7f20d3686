/*
 * Keeps a number inside a range and moves it by press, drag or remote control. Pointer input goes
 * through UpdateDrag, which turns a screen position into a fraction of the track, and remote input
 * through FocusMove; both end in Set, which clamps, redraws and raises onValueChanged. The fill
 * and the handle are placed purely by writing their anchors. LateUpdate writes these again, and
 * Idle tells when doing so would change nothing.
 */
#include "engine/ui/Slider.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(Slider);

void Slider::Bind(FieldBinder& b, Slider& s) {
    BindSelectable(b, s);
    b.Field("minValue", s.minValue);
    b.Field("maxValue", s.maxValue);
    b.Field("wholeNumbers", s.wholeNumbers);
    BindEnum(b, "direction", s.direction,
             {{"LeftToRight", Direction::LeftToRight},
              {"RightToLeft", Direction::RightToLeft},
              {"BottomToTop", Direction::BottomToTop},
              {"TopToBottom", Direction::TopToBottom}});
    b.Ref("fillRect", s.fillRect);
    b.Ref("handleRect", s.handleRect);
    // Bound straight into value_, with no clamp and no event; Awake clamps it once the range is
    // known.
    b.Field("value", s.value_);
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamped(value_);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero; it counts as the start of the track.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

float Slider::Clamped(float v) const {
    // std::clamp needs its lower bound first, and minValue is the larger one when the range runs
    // backwards.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

bool Slider::FocusMove(Vector2 direction) {
    const bool vertical =
        this->direction == Direction::BottomToTop || this->direction == Direction::TopToBottom;
    // Positive y counts as down here, so moving up raises a BottomToTop slider.
    const float along = vertical ? -direction.y : direction.x;
    if (along == 0 || !IsInteractable()) return false;
    const bool reversed =
        this->direction == Direction::RightToLeft || this->direction == Direction::TopToBottom;
    const float step = (maxValue - minValue) * 0.1f * (reversed ? -along : along);
    // Whole-number sliders move by at least 1: a range of 0 to 3 gives a step of 0.3, which would
    // round to 0 and leave the value stuck, while 0 to 20 gives 2.
    SetValue(value_ +
             (wholeNumbers ? std::copysign(std::max(1.0f, std::round(std::abs(step))), step) : step));
    return true;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The track is the rectangle the handle (or the fill) moves in.
    RectTransform* track = nullptr;
    // The handle's parent, not the handle, because the handle itself moves with the value.
    if (handleRect && handleRect->gameObject()->Parent())
        track = handleRect->gameObject()->Parent()->GetComponent<RectTransform>();
    if (!track && fillRect && fillRect->gameObject()->Parent())
        track = fillRect->gameObject()->Parent()->GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->GetRect();
    const Vector2 p = track->ScreenPointToLocal(e.position);
    const float size = Axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // On a track starting at -100 with width 200, a point at -50 gives 0.25, which a reversed
    // slider turns into 0.75.
    float n = Clamp01(Axis() == 0 ? (p.x - r.x) / size : (p.y - r.y) / size);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // minValue, maxValue and direction are public and can change without passing through Set.
    UpdateVisuals();
}

// Exact float comparison works because these are the same expressions that UpdateVisuals stores;
// change one and the other must follow, or the slider may not come to rest.
bool Slider::Idle(const TimeState& next) const {
    if (!Selectable::Idle(next)) return false;
    const float n = NormalizedValue();
    const int axis = Axis();
    auto at = [axis](const Vector2& v) { return axis == 0 ? v.x : v.y; };
    if (const RectTransform* fill = fillRect.Get())
        if (at(fill->anchorMin) != (Reversed() ? 1 - n : 0) || at(fill->anchorMax) != (Reversed() ? 1 : n))
            return false;
    if (const RectTransform* handle = handleRect.Get()) {
        const float place = Reversed() ? 1 - n : n;
        if (at(handle->anchorMin) != place || at(handle->anchorMax) != place) return false;
    }
    return true;
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, Reversed() ? 1 - n : 0);
        set(fill->anchorMax, Reversed() ? 1 : n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1 - n : n;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

} // namespace cw
