/*
 * Sends a click of pointer button 0 through Press(), so pointer and code clicks pass the same
 * active and interactable checks.
 */
#include "engine/ui/Button.hpp"

#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Button);

void Button::Bind(FieldBinder& b, Button& button) {
    BindSelectable(b, button);
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) Press();
}

} // namespace cw
