/*
 * Moves content behind a viewport in response to drags, the wheel and leftover velocity.
 * UpdateBounds measures both rectangles in the view's local space, and CalculateOffset tells from
 * them how far the content must shift to cover the view again. Drag and wheel events move the
 * content at once, while LateUpdate runs the spring and the glide, derives velocity from a drag
 * and reports changes. The cached bounds describe the content's current position, so they are
 * refreshed before use and after each move made here.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/app/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cw {

CW_REGISTER_COMPONENT(ScrollRect);
// The name the editor shows for the whole control.
[[maybe_unused]] static const bool cw_registered_ScrollView =
    ComponentRegistry::Add<ScrollRect>("ScrollView");

namespace {

// These helpers let one loop handle both axes: 0 is x, anything else is y.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float MinAt(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float MaxAt(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float SizeAt(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// How far content pulled `overStretching` past an edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view would divide by zero below.
    if (viewSize <= 0) return 0;
    // With a view of 1000, a pull of 1000 shows as about 355 and a pull of 100 as about 52. The
    // result stays below the view's size and keeps the pull's sign.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (Unity's Mathf.SmoothDamp without a speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A rational approximation of e^-x; it stays between 0 and 1 for non-negative x, so a long
    // frame can't make the spring blow up.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // An output that reached or passed the target is snapped onto it, which also leaves the
    // velocity at zero.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

} // namespace

void ScrollRect::Bind(FieldBinder& b, ScrollRect& s) {
    b.Ref("content", s.content);
    b.Ref("viewport", s.viewport);
    b.Field("horizontal", s.horizontal);
    b.Field("vertical", s.vertical);
    BindEnum(b, "movementType", s.movementType,
             {{"Unrestricted", MovementType::Unrestricted},
              {"Elastic", MovementType::Elastic},
              {"Clamped", MovementType::Clamped}});
    b.Field("elasticity", s.elasticity);
    b.Field("inertia", s.inertia);
    b.Field("decelerationRate", s.decelerationRate);
    b.Field("scrollSensitivity", s.scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    viewBounds_ = view->GetRect();
    const auto corners = c->WorldCorners();
    // Opposite extremes, so the first corner replaces both bounds.
    Vector2 mn(std::numeric_limits<float>::max(), std::numeric_limits<float>::max()), mx = -mn;
    for (const Vector3& corner : corners) {
        // Going through world space takes in any scale or rotation between content and view, so
        // the two rectangles can be compared directly.
        const Vector2 p = view->gameObject()->InverseTransformPoint(corner).xy();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    contentBounds_ = Rect::MinMax(mn, mx);
    // Content smaller than the view behaves as if it filled it, anchored at its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 wide and content 100 wide, the excess is 200; a pivot of 0.5 moves the
        // left edge 100 to the left and the width becomes 300. Later code can then count on
        // content at least as large as the view.
        const float excess = SizeAt(viewBounds_, axis) - SizeAt(contentBounds_, axis);
        if (excess <= 0) continue;
        const float pivot = At(c->pivot, axis);
        if (axis == 0) {
            contentBounds_.x -= excess * pivot;
            contentBounds_.width = viewBounds_.width;
        } else {
            contentBounds_.y -= excess * pivot;
            contentBounds_.height = viewBounds_.height;
        }
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    // The default zero offset means no correction is needed, so unrestricted content is never
    // pulled back.
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // `delta` is a move not yet applied, so callers can test a position before taking it. With
        // a vertical view of -100..100 and content at -300..90, the top falls 10 short and the
        // offset is +10; content at -90..310 gives -10. The 0.001 thresholds ignore rounding
        // noise.
        const float mn = MinAt(contentBounds_, axis) + At(delta, axis);
        const float mx = MaxAt(contentBounds_, axis) + At(delta, axis);
        const float maxOffset = MaxAt(viewBounds_, axis) - mx;
        const float minOffset = MinAt(viewBounds_, axis) - mn;
        // Horizontal content is held by its left end first, vertical by its top.
        if (axis == 0) {
            if (minOffset < -0.001f)
                At(offset, axis) = minOffset;
            else if (maxOffset > 0.001f)
                At(offset, axis) = maxOffset;
        } else {
            if (maxOffset > 0.001f)
                At(offset, axis) = maxOffset;
            else if (minOffset < -0.001f)
                At(offset, axis) = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    // An axis that is switched off keeps its present position whatever the caller worked out.
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) {
        c->SetAnchoredPosition(p);
        // The cached bounds still describe the old position, and callers go on to use them.
        UpdateBounds();
    }
}

void ScrollRect::ScrollIntoView(const RectTransform& target) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    UpdateBounds();
    Vector2 mn(std::numeric_limits<float>::max(), std::numeric_limits<float>::max()), mx = -mn;
    for (const Vector3& corner : target.WorldCorners()) {
        const Vector2 p = view->gameObject()->InverseTransformPoint(corner).xy();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Works out one axis. A target that doesn't fit with its margins is centred, otherwise the
    // nearest overstepped side decides. The clamp runs only when the content is at least as large
    // as the view, since only then is its lower limit no greater than its upper one.
    const auto shiftOnAxis = [](float lo, float hi, float viewLo, float viewHi, float contentLo,
                                float contentHi) {
        // A tenth of the view on each side. For a view of 0..100 and a target at 120..140, the
        // padded range is 110..150 and the shift is -50; content at 0..200 allows -100..0, so it
        // stands.
        const float margin = (viewHi - viewLo) * 0.1f;
        lo -= margin;
        hi += margin;
        float shift = 0;
        if (hi - lo > viewHi - viewLo)
            shift = (viewLo + viewHi - lo - hi) * 0.5f;
        else if (lo < viewLo)
            shift = viewLo - lo;
        else if (hi > viewHi)
            shift = viewHi - hi;
        // The content still covers the view afterwards.
        if (contentHi - contentLo >= viewHi - viewLo)
            shift = std::clamp(shift, viewHi - contentHi, viewLo - contentLo);
        return shift;
    };
    Vector2 shift;
    if (horizontal)
        shift.x = shiftOnAxis(mn.x, mx.x, viewBounds_.xMin(), viewBounds_.xMax(), contentBounds_.xMin(),
                              contentBounds_.xMax());
    if (vertical)
        shift.y = shiftOnAxis(mn.y, mx.y, viewBounds_.yMin(), viewBounds_.yMax(), contentBounds_.yMin(),
                              contentBounds_.yMax());
    // A glide still running would carry the target away again.
    StopMovement();
    SetContentAnchoredPosition(c->AnchoredPosition() + shift);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // Stops a glide before any drag begins, so a press alone is enough to halt the content.
    if (e.button == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (e.button != 0 || !IsActiveAndEnabled() || !view || !content) return;
    UpdateBounds();
    // Both starting points are kept for the whole drag, and OnDrag measures from them.
    pointerStart_ = view->ScreenPointToLocal(e.position);
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!dragging_ || e.button != 0 || !IsActiveAndEnabled() || !view || !content) return;
    UpdateBounds();
    const Vector2 pointerDelta = view->ScreenPointToLocal(e.position) - pointerStart_;
    // Computed from the start of the drag rather than added to the last position, so clamping and
    // rubber resistance don't build up from event to event.
    Vector2 position = contentStart_ + pointerDelta;
    // The bounds match the content's current position, so the offset is asked for the move from
    // there, not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The full offset has just brought the content back to its edge; this lets part of the
        // pull show again. Pulled 100 past the left edge of a view 1000 wide, offset.x is -100 and
        // the content ends about 52 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Wheel up shows what is above: the content moves down.
    Vector2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    if (vertical && !horizontal) {
        // With one scrolling axis, the stronger wheel direction drives it, so a sideways wheel
        // also scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    // Makes the spring in LateUpdate three times slower until that method clears the flag.
    scrolling_ = true;
}

void ScrollRect::OnDisable() {
    // Without this, a drag cut off by disabling would still count as running after the object is
    // enabled again.
    dragging_ = scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = static_cast<float>(Time::unscaledDeltaTime());
    // A zero delta asks how far the content is out of place right now.
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2() || velocity_ != Vector2())) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over only on an axis that is past its edge; the other axis can go
            // on gliding.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                const float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, smoothTime, dt);
                // Speeds under 1 unit per second are cut to zero so the motion comes to rest
                // instead of creeping on.
                if (std::abs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, however many frames that took.
                float v = At(velocity_, axis) * std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                At(velocity_, axis) = v;
                At(position, axis) += v * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs the previous position, so it runs before that is updated below. The blend smooths
        // uneven pointer input: a frame of 0.02 s moves the velocity 20% of the way to the new
        // value, and the cap at 1 stops long frames from overshooting.
        const Vector2 newVelocity = (c->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->AnchoredPosition() != prevPosition_) {
        onValueChanged.Invoke(NormalizedPosition());
        // Read after the listeners ran, so a move made by one of them is recorded here and not
        // reported again next frame.
        prevPosition_ = c->AnchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
    }
    scrolling_ = false;
}

Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = SizeAt(contentBounds_, axis) - SizeAt(viewBounds_, axis);
        if (hidden <= 0) {
            // Nothing is hidden, so there is no fraction to compute and the division below must be
            // skipped; the axis reports one end or the other.
            At(out, axis) = MinAt(viewBounds_, axis) > MinAt(contentBounds_, axis) ? 1.0f : 0.0f;
            continue;
        }
        // With the view starting at -100, the content at -300 and 400 units hidden, this gives 200
        // / 400 = 0.5.
        At(out, axis) = (MinAt(viewBounds_, axis) - MinAt(contentBounds_, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = SizeAt(contentBounds_, axis) - SizeAt(viewBounds_, axis);
    // The inverse of NormalizedPosition: 0.5 with 400 hidden and the view starting at -100 wants
    // the content to start at -300. The value isn't clamped, so one outside 0..1 goes past an
    // edge.
    const float wantedMin = MinAt(viewBounds_, axis) - value * hidden;
    const float move = wantedMin - MinAt(contentBounds_, axis);
    if (std::abs(move) > 0.01f) {
        Vector2 p = c->AnchoredPosition();
        At(p, axis) += move;
        // Set directly on the content, so this also works on an axis whose scrolling is switched
        // off.
        c->SetAnchoredPosition(p);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

} // namespace cw
