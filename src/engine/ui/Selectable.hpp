#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/IFocusable.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace cw {

class FieldBinder;
class Graphic;

// Base of the UI controls the player presses. While pressed it shrinks a little and darkens its
// target graphic; when not interactable (itself or through a canvas group) it takes no presses and
// everything under it has the greyed look. A remote control's focus rests on it and OK clicks it.
class Selectable : public Component,
                   public IFocusable,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic; // by default the graphic on this object
    float pressedScale = 0.94f;    // 1: no shrink
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    bool greyWhenDisabled = true;
    bool defaultFocus = false; // where the remote's focus goes first on its screen

    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return (pointerDown_ && pointerInside_) || forcedPressed_; }
    // Shows the pressed look without the pointer (a remote control's OK button, the gallery).
    void SetPressedLook(bool pressed) { forcedPressed_ = pressed; }
    // How far the press animation is, 0 released to 1 pressed.
    float PressAmount() const { return pressAmount_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    bool CanFocus() const override;
    Rect FocusRect() const override;
    // Pressed look while OK is down; the click as OK goes down.
    void FocusSubmit(bool down) override;
    bool FocusPreferred() const override { return defaultFocus; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Pressed or released all the way: the press's look has nowhere to go.
    bool Idle(const TimeState& next) const override;

protected:
    static void BindSelectable(FieldBinder& b, Selectable& s);

private:
    void ApplyPress();

    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool forcedPressed_ = false;
    float pressAmount_ = 0;
    Vector3 baseScale_;
    bool scaled_ = false;
};

} // namespace cw
