/*
 * Flips an on/off state on a click and shows it through a graphic. Changes go through Set, where
 * an active group may overrule them or switch other toggles off. The state loaded by Bind skips
 * Set, so OnEnable registers with the group and then reports a toggle that is already on.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Toggle);

void Toggle::Bind(FieldBinder& b, Toggle& t) {
    BindSelectable(b, t);
    b.Field("isOn", t.isOn_);
    b.Ref("graphic", t.graphic);
    b.Ref("group", t.group);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == 0 && IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group.Get();
    const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The only toggle that is on stays on unless the group allows otherwise: the request turns
    // back into on, and the next line drops it.
    if (grouped && !on && !g->allowSwitchOff && !g->AnyOtherOn(this)) on = true;
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // Listeners run through the group may destroy this toggle, so the handle is checked before its
    // own event.
    Handle<Toggle> self(this);
    if (grouped && on) g->NotifyToggleOn(this, notify);
    if (notify && self) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // Hiding the target graphic would hide the control itself.
    if (Graphic* g = graphic.Get(); g && g != targetGraphic.Get()) g->SetEnabled(isOn_);
}

} // namespace cw
