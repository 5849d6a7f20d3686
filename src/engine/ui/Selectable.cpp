/*
 * Tracks whether a control is pressed, decides whether it takes input, and animates its pressed
 * look. Pointer events only set flags; LateUpdate then eases the press amount towards 1 or 0, and
 * ApplyPress turns it into a tint and a scale. FocusSubmit gives the same look and a click without
 * a pointer.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/app/Time.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace cw {
namespace {
constexpr float kPressSeconds = 0.06f; // to press fully, and back
} // namespace

void Selectable::BindSelectable(FieldBinder& b, Selectable& s) {
    b.Field("interactable", s.interactable);
    b.Ref("targetGraphic", s.targetGraphic);
    b.Field("pressedScale", s.pressedScale);
    b.Field("pressedTint", s.pressedTint);
    b.Field("greyWhenDisabled", s.greyWhenDisabled);
    b.Field("defaultFocus", s.defaultFocus);
}

void Selectable::Awake() {
    // A graphic that is already set is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = gameObject(); o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

bool Selectable::CanFocus() const {
    return IsActiveAndEnabled() && IsInteractable() && GetComponent<RectTransform>();
}

Rect Selectable::FocusRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect();
}

void Selectable::FocusSubmit(bool down) {
    SetPressedLook(down);
    if (!down) return;
    // Only a derived class that handles clicks gets one, sent on the press rather than the
    // release.
    if (auto* click = dynamic_cast<IPointerClickHandler*>(this)) {
        PointerEventData e;
        e.button = 0;
        click->OnPointerClick(e);
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = true;
    pointerInside_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == 0) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    // Resets without easing, so the original scale is back at once.
    pressAmount_ = 0;
    ApplyPress();
}

bool Selectable::Idle(const TimeState&) const {
    // The exact comparison works because LateUpdate clamps the amount to precisely 0 or 1.
    return pressAmount_ == (IsPressed() && IsInteractable() ? 1.0f : 0.0f);
}

void Selectable::LateUpdate() {
    const float target = IsPressed() && IsInteractable() ? 1.0f : 0.0f;
    // A frame of 0.015 s adds 0.25, so a full press takes four such frames.
    const float step = static_cast<float>(Time::unscaledDeltaTime()) / kPressSeconds;
    pressAmount_ =
        target > pressAmount_ ? std::min(target, pressAmount_ + step) : std::max(target, pressAmount_ - step);
    ApplyPress();
}

void Selectable::ApplyPress() {
    if (Graphic* g = targetGraphic.Get())
        g->stateTint = Color::Lerp(Color::White(), pressedTint, pressAmount_);
    GameObject* o = gameObject();
    if (pressAmount_ > 0 && !scaled_) {
        // Captured once per press; reading it every frame would compound the scaling.
        baseScale_ = o->LocalScale();
        scaled_ = true;
    }
    if (!scaled_) return;
    if (pressAmount_ <= 0) {
        o->SetLocalScale(baseScale_);
        scaled_ = false;
        return;
    }
    // With pressedScale 0.9, half a press gives 0.95.
    const float k = Lerp(1, pressedScale, pressAmount_);
    o->SetLocalScale({baseScale_.x * k, baseScale_.y * k, baseScale_.z});
}

} // namespace cw
