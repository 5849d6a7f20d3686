/*
 * Leads two inputs to Back: a click on the Button of the same object, wired in Awake, and a
 * BackKey added in Start unless dontRespondToEscapeKey is set.
 */
#include "ui/MenuBackBtn.hpp"

#include "ui/BackKey.hpp"
#include "ui/UIMod.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(MenuBackBtn);

void MenuBackBtn::Bind(FieldBinder& b, MenuBackBtn& m) {
    b.Field("destroy", m.destroy);
    b.Field("dontRespondToEscapeKey", m.dontRespondToEscapeKey);
}

void MenuBackBtn::Awake() {
    if (Button* button = GetComponent<Button>()) {
        // The callback keeps a handle and tests it, so a click after this component is gone does
        // nothing.
        Handle<MenuBackBtn> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Back();
        });
    }
}

void MenuBackBtn::Start() {
    if (dontRespondToEscapeKey) return;
    auto* key = gameObject()->AddComponent<BackKey>();
    Handle<MenuBackBtn> self(this);
    key->onBack = [self] {
        if (self) self->Back();
    };
}

void MenuBackBtn::Back() {
    // `destroy` is passed on to the stack; without a dialog stack nothing happens.
    if (UIMod* menu = UIMod::Dialogs()) menu->Back(destroy);
}

} // namespace cw
