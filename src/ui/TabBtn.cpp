/*
 * Turns a toggle into a tab that excludes its siblings. Awake listens to the toggle, OnToggle
 * activates this tab and then deactivates active siblings, and Apply switches the nodes and raises
 * the event. SetActive goes through the toggle as well, so calls from code take the same path.
 */
#include "ui/TabBtn.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Toggle.hpp"

namespace cw {

CW_REGISTER_COMPONENT(TabBtn);

void TabBtn::Bind(FieldBinder& b, TabBtn& t) {
    b.Ref("activeNode", t.activeNode);
    b.Ref("disactiveNode", t.disactiveNode);
    b.Ref("contents", t.contents);
    b.Field("customArg", t.customArg);
}

void TabBtn::Awake() {
    if (Toggle* toggle = GetComponent<Toggle>()) {
        // The listener holds a handle, so it does nothing once the tab is gone.
        Handle<TabBtn> self(this);
        toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnToggle(on);
        });
    }
}

void TabBtn::SetActive(bool active) {
    if (!active) return;
    if (Toggle* toggle = GetComponent<Toggle>()) toggle->SetIsOn(true);
}

void TabBtn::OnToggle(bool on) {
    // Turning off is ignored: the tab stays active until a sibling is activated.
    if (!on || isActived) return;
    Apply(true);
    if (GameObject* parent = gameObject()->Parent()) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            TabBtn* other = parent->GetChild(i)->GetComponent<TabBtn>();
            if (other && other != this && other->isActived) other->Apply(false);
        }
    }
}

void TabBtn::Apply(bool active) {
    isActived = active;
    if (activeNode) activeNode->SetActive(active);
    if (disactiveNode) disactiveNode->SetActive(!active);
    for (const auto& content : contents)
        if (content) content->SetActive(active);
    onActiveChange.Invoke(active, customArg);
}

} // namespace cw
