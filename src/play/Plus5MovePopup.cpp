/*
 * Rehouses the banner once, on waking, finding its new parent by child index and not by name, so
 * sibling order in the scene matters.
 */
#include "play/Plus5MovePopup.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(plus5MovePopup);

void plus5MovePopup::Awake() {
    GameObject* parent = gameObject()->Parent();
    // A missing parent or child at either level leaves the banner where it was.
    GameObject* first = parent && parent->ChildCount() > 0 ? parent->GetChild(0) : nullptr;
    GameObject* target = first && first->ChildCount() > 0 ? first->GetChild(0) : nullptr;
    if (target && target != gameObject()) gameObject()->SetParent(target, false);
}

} // namespace cw
