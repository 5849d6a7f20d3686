/*
 * Places a UI rectangle in its parent's and keeps the object's local position in step with its
 * anchored position. Layout caches the parent rectangle, the anchor reference and the position it
 * wrote; later reads compare the local position with that written value to notice moves made by
 * other code. Sizes are computed on demand from the cached parent rectangle, so a parent's resize
 * shows only after the next Layout.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/render/Screen.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(RectTransform);

void RectTransform::Bind(FieldBinder& b, RectTransform& r) {
    b.Field("anchorMin", r.anchorMin);
    b.Field("anchorMax", r.anchorMax);
    b.Field("pivot", r.pivot);
    b.Field("sizeDelta", r.sizeDelta);
    b.Field("anchoredPosition", r.anchoredPosition_);
    // Margins from the anchors, as the editor's Left/Bottom and Right/Top show them.
    if (b.Has("offsetMin") || b.Has("offsetMax")) {
        // The current margins derive from sizeDelta, pivot and the anchored position, so those
        // fields have to be bound first.
        Vector2 mn = r.OffsetMin(), mx = r.OffsetMax();
        b.Field("offsetMin", mn);
        b.Field("offsetMax", mx);
        r.SetOffsets(mn, mx);
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    if (laidOut_) {
        // With the reference at 50 and 60 written, an object moved to 80 reads as anchored at 30,
        // not 10.
        const Vector2 local = gameObject()->LocalPosition().xy();
        if (local != written_) return local - anchorRef_;
    }
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition_ = p;
    if (!laidOut_) return;
    // Recorded as written so that this move isn't taken for an outside one. Before the first
    // layout only the value is stored, and Layout applies it.
    written_ = anchorRef_ + p;
    gameObject()->SetLocalPosition({written_.x, written_.y, gameObject()->LocalPosition().z});
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2(sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y));
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    // The size goes first: the pivot's position is worked out from it.
    sizeDelta = offsetMax - offsetMin;
    SetAnchoredPosition(offsetMin + Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y));
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({inset, inset}, {-inset, -inset});
}

Rect RectTransform::GetRect() const {
    // A parent 1000 wide with anchors 0 and 1 and sizeDelta -40 gives 960; a pivot of 0.5 then
    // puts the left edge at -480.
    const Vector2 size(parentRect_.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parentRect_.height * (anchorMax.y - anchorMin.y) + sizeDelta.y);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const float span = axis == 0 ? parentRect_.width * (anchorMax.x - anchorMin.x)
                                 : parentRect_.height * (anchorMax.y - anchorMin.y);
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
    return {p.x + p.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
            p.y + p.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectTransform::Layout(const Rect& parentRect) {
    // Someone (a tween, game code) moved the object since the last layout: that is the new offset.
    if (laidOut_) {
        // This must use the old reference, before it is replaced below, or a parent's resize would
        // leak into the offset.
        const Vector2 local = gameObject()->LocalPosition().xy();
        if (local != written_) anchoredPosition_ = local - anchorRef_;
    }
    parentRect_ = parentRect;
    anchorRef_ = AnchorReference(parentRect);
    written_ = anchorRef_ + anchoredPosition_;
    laidOut_ = true;
    const Vector3 old = gameObject()->LocalPosition();
    if (old.x != written_.x || old.y != written_.y)
        gameObject()->SetLocalPosition({written_.x, written_.y, old.z});
}

void RectTransform::DriveAsRoot(Vector2 size) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchoredPosition_ = {};
    parentRect_ = {-size.x / 2, -size.y / 2, size.x, size.y};
    anchorRef_ = {};
    written_ = gameObject()->LocalPosition().xy();
    // With the flag off, AnchoredPosition returns the stored zero instead of reading the root's
    // own placement as a move.
    laidOut_ = false;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const GameObject* o = gameObject();
    return {o->TransformPoint({r.xMin(), r.yMin(), 0}), o->TransformPoint({r.xMin(), r.yMax(), 0}),
            o->TransformPoint({r.xMax(), r.yMax(), 0}), o->TransformPoint({r.xMax(), r.yMin(), 0})};
}

Vector2 RectTransform::UiToScreen(Vector3 ui) {
    return {ui.x, static_cast<float>(Screen::Height()) - ui.y};
}

Vector3 RectTransform::ScreenToUi(Vector2 screen) {
    return {screen.x, static_cast<float>(Screen::Height()) - screen.y, 0};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = WorldCorners();
    // The y flip swaps top and bottom and the object may be rotated, so the bounds are gathered
    // from all four corners.
    Vector2 mn = UiToScreen(corners[0]), mx = mn;
    for (const Vector3& c : corners) {
        const Vector2 s = UiToScreen(c);
        mn = {std::min(mn.x, s.x), std::min(mn.y, s.y)};
        mx = {std::max(mx.x, s.x), std::max(mx.y, s.y)};
    }
    return Rect::MinMax(mn, mx);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    return gameObject()->InverseTransformPoint(ScreenToUi(screenPoint)).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Testing in local space follows the object's rotation and scale, unlike the ScreenRect box.
    // Points on an edge count as inside.
    const Vector2 p = ScreenPointToLocal(screenPoint);
    const Rect r = GetRect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

} // namespace cw
